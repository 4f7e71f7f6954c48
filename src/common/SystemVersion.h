#pragma once

#include <QString>

struct OsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    QString servicePack;
};

OsVersion WindowsVersion();
// "Версия %d.%d (сборка %d: %s)"
QString WindowsVersionText();
