#pragma once

#include <QString>
#include <QStringList>

// Starts another program with its own arguments (never through a shell, so a path with spaces
// is one path) and returns at once; nothing is reported.
void LaunchProgram(const QString& programPath, const QStringList& arguments = {});
