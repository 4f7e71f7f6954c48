#include "platform/TimeZoneRules.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Zones without summer time, so that the offset does not depend on the day the test runs.
const QString Moscow = QStringLiteral("/usr/share/zoneinfo/Europe/Moscow");
const QString Tokyo = QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo");
constexpr int MoscowOffset = 3 * 3600;
constexpr int TokyoOffset = 9 * 3600;
// A bound against hanging; the change is announced at once.
constexpr int AnnouncementBoundMs = 10000;

int localOffset() { return QDateTime::currentDateTime().offsetFromUtc(); }

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

class TestTimeZoneRules : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv("TZ"); }
    void cleanup() { qunsetenv("TZ"); }

    // The zone can be set by relinking the zone file, by copying another zone over it, or by
    // replacing it: local time follows each, without a restart.
    void localTimeFollowsANewZone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("relinked") << "relinked";
        QTest::newRow("copied over") << "copied over";
        QTest::newRow("replaced") << "replaced";
    }

    void localTimeFollowsANewZone()
    {
        QFETCH(QString, how);
        if (!QFile::exists(Moscow) || !QFile::exists(Tokyo))
            QSKIP("the time-zone database is not installed");
        QTemporaryDir dir;
        const QString zoneFile = dir.filePath("localtime");
        if (how == "relinked")
            QVERIFY(QFile::link(Moscow, zoneFile));
        else
            QVERIFY(writeFile(zoneFile, contents(Moscow)));

        platform::TimeZoneRules rules(zoneFile);
        QCOMPARE(localOffset(), MoscowOffset);
        QSignalSpy spy(&rules, &platform::TimeZoneRules::changed);

        const QString next = dir.filePath("next");
        if (how == "relinked") {
            QVERIFY(QFile::link(Tokyo, next));
            QVERIFY(std::rename(QFile::encodeName(next).constData(),
                                QFile::encodeName(zoneFile).constData()) == 0);
        } else if (how == "copied over") {
            QVERIFY(writeFile(zoneFile, contents(Tokyo)));
        } else {
            QVERIFY(writeFile(next, contents(Tokyo)));
            QVERIFY(std::rename(QFile::encodeName(next).constData(),
                                QFile::encodeName(zoneFile).constData()) == 0);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(spy.count() > 0, "the new zone was not noticed", AnnouncementBoundMs);
        QCOMPARE(localOffset(), TokyoOffset);

        // And back again: the watch outlives the first change.
        QVERIFY(writeFile(next, contents(Moscow)));
        QVERIFY(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(zoneFile).constData()) ==
                0);
        QTRY_VERIFY2_WITH_TIMEOUT(spy.count() > 1, "the second zone was not noticed", AnnouncementBoundMs);
        QCOMPARE(localOffset(), MoscowOffset);
    }

    void aZoneTheUserChoseIsKept()
    {
        if (!QFile::exists(Moscow))
            QSKIP("the time-zone database is not installed");
        QTemporaryDir dir;
        const QString zoneFile = dir.filePath("localtime");
        QVERIFY(writeFile(zoneFile, contents(Moscow)));
        qputenv("TZ", "Asia/Tokyo");
        platform::TimeZoneRules rules(zoneFile);
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
        QCOMPARE(localOffset(), TokyoOffset);
    }

    // A copy of the program started by this one inherits the TZ this class set: that is still the
    // system's zone, and it is followed as such.
    void anInheritedZoneFileIsTheSystemsZone()
    {
        if (!QFile::exists(Moscow) || !QFile::exists(Tokyo))
            QSKIP("the time-zone database is not installed");
        QTemporaryDir dir;
        const QString zoneFile = dir.filePath("localtime");
        QVERIFY(writeFile(zoneFile, contents(Moscow)));
        qputenv("TZ", ":" + QFile::encodeName(zoneFile));
        platform::TimeZoneRules rules(zoneFile);
        QSignalSpy spy(&rules, &platform::TimeZoneRules::changed);
        QVERIFY(writeFile(zoneFile, contents(Tokyo)));
        QTRY_VERIFY2_WITH_TIMEOUT(spy.count() > 0, "the new zone was not noticed", AnnouncementBoundMs);
        QCOMPARE(localOffset(), TokyoOffset);
    }
};

QTEST_GUILESS_MAIN(TestTimeZoneRules)
#include "tst_timezonerules.moc"
