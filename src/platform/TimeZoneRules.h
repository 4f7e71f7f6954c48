#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace platform {

// Reads the time-zone rules that turn the clock into local time once, and again only when they
// change. Left alone, the C library looks at the system's zone file for every local time it
// makes, which is twice a second for a program that sleeps between heartbeats; this hands the
// file to it by name, which it then reads once, and watches the file for a new zone instead. A
// zone the user chose with TZ is left as it is. Where the system reads local time otherwise, it
// does nothing.
class TimeZoneRules : public QObject {
    Q_OBJECT
public:
    // zoneFile is the system's own zone file; tests give one of their own.
    explicit TimeZoneRules(const QString& zoneFile = QStringLiteral("/etc/localtime"),
                           QObject* parent = nullptr);

signals:
    // Local time follows another zone from now on.
    void changed();

private:
    void look();

    QString zoneFile_;
    QFileSystemWatcher watcher_;
    QByteArray seen_;
};

} // namespace platform
