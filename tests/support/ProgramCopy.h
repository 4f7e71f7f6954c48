#pragma once

#include "Waits.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A copy of the real executable in a program folder of its own, started as a user would start it.
class ProgramCopy {
public:
    // Copies the executable into the folder (once) and names it "vermelo", as installed.
    ProgramCopy(const QString& executable, const QString& folder);
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // An environment variable for the copies started from now on.
    void setEnvironment(const QString& name, const QString& value);
    void start(const QStringList& arguments = {});
    // Asks the copy to end as a desktop session does (SIGTERM) and waits for it.
    bool terminate(int timeoutMs = EndToEndWaitMs);
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // Waits for the copy to end by itself.
    bool waitForEnd(int timeoutMs) { return process_.waitForFinished(timeoutMs); }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    QString output() const { return output_; }

private:
    QString path_;
    QProcess process_;
    QString output_;
};
