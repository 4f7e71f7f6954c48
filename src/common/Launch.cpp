/*
 * Starts the program detached from this one and ignores whether it started.
 */
#include "common/Launch.h"

#include <QProcess>

void LaunchProgram(const QString& programPath, const QStringList& arguments)
{
    QProcess::startDetached(programPath, arguments);
}
