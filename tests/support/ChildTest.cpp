/*
 * Starts this test executable again with the given arguments, either directly or under setpriv as
 * another user. It waits up to 30 s for the child to start and 30 s for it to end, then returns
 * the child's standard output or a short failure text.
 */
#include "ChildTest.h"

#include <QCoreApplication>
#include <QProcess>

QString RunThisTestAgain(const QStringList& arguments, const QString& asUser)
{
    QProcess child;
    if (asUser.isEmpty()) {
        child.start(QCoreApplication::applicationFilePath(), arguments);
    } else {
        child.start(QStringLiteral("setpriv"),
                    QStringList{"--reuid=" + asUser, "--regid=" + asUser, "--clear-groups",
                                QCoreApplication::applicationFilePath()} +
                        arguments);
    }
    if (!child.waitForStarted(30000))
        return QStringLiteral("did not start");
    if (!child.waitForFinished(30000)) {
        child.kill();
        // After kill, the child is waited for again so that it does not outlive the call.
        child.waitForFinished(30000);
        return QStringLiteral("did not end within 30 s");
    }
    // Only standard output is returned, decoded from the local 8-bit encoding.
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}
