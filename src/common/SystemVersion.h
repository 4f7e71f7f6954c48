#pragma once

#include "platform/OsVersion.h"

#include <QString>

using OsVersion = platform::OsVersionNumbers;

OsVersion WindowsVersion();
// "Версия %d.%d (сборка %d: %s)"
QString WindowsVersionText();
