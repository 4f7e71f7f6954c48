/*
 * Sets up one QProcess for the copied executable with an environment of the test's own and gathers
 * its output; start, terminate and the destructor all drive that one process.
 */
#include "ProgramCopy.h"

#include <QFile>
#include <QProcessEnvironment>

ProgramCopy::ProgramCopy(const QString& executable, const QString& folder)
    : path_(folder + QStringLiteral("vermelo"))
{
    // An existing file is reused, so several objects built on one folder share the same copy.
    if (!QFile::exists(path_))
        QFile::copy(executable, path_);
    // Adds owner-execute so the copy can be started whatever permissions it ended up with.
    QFile::setPermissions(path_, QFile::permissions(path_) | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display by default; startOnThisDesktop switches this to xcb before starting.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The copy's per-user values stay with the test, away from the real user's folders.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral(".user/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral(".user/data"));
    process_.setProcessEnvironment(environment);
    // Merged, so output() holds standard error as well as standard output.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process_, &QProcess::readyRead,
                     [this] { output_ += QString::fromLocal8Bit(process_.readAll()); });
}

ProgramCopy::~ProgramCopy()
{
    // A copy still running when the object goes is killed, and the wait for it is bounded at 5
    // seconds.
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void ProgramCopy::setEnvironment(const QString& name, const QString& value)
{
    // Starts from the process's current environment, so values set earlier stay.
    QProcessEnvironment environment = process_.processEnvironment();
    environment.insert(name, value);
    process_.setProcessEnvironment(environment);
}

void ProgramCopy::start(const QStringList& arguments)
{
    process_.start(path_, arguments);
    // A failed start is not reported here; isRunning() shows it.
    process_.waitForStarted(EndToEndWaitMs);
}

bool ProgramCopy::terminate(int timeoutMs)
{
    process_.terminate();
    return process_.waitForFinished(timeoutMs);
}
