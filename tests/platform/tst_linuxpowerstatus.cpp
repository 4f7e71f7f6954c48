/*
 * Drives platform::LinuxPowerStatus over a temporary power-supply folder while its D-Bus
 * connection points at a socket that does not exist. The tests expect read() to return a status
 * cached from the folder and refreshed only by powerSupplyChanged(). They expect changed to be
 * emitted only when that refresh alters the status. They also expect a sixty-second re-read timer
 * to run when the kernel does not announce changes, or when it does and the machine is on its
 * battery.
 */
#include "platform/linux/LinuxPowerStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(platform::PowerStatus)

namespace {
// Writes the attributes of one supply, "attribute=value" each, over what was there.
void WriteSupply(const QString& root, const QString& name, const QStringList& attributes)
{
    const QDir folder(root + QLatin1Char('/') + name);
    QVERIFY(QDir().mkpath(folder.path()));
    for (const QString& attribute : attributes) {
        // The part before the first '=' names the file, and section(..., 1) keeps everything after
        // it, so a value that contains '=' is written whole.
        QFile file(folder.filePath(attribute.section(QLatin1Char('='), 0, 0)));
        // Truncate makes a shorter new value leave none of the old bytes behind it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(attribute.section(QLatin1Char('='), 1).toLatin1() + "\n");
    }
}

// UPower cannot answer here, so the folder speaks.
class NoBus {
public:
    // The bus address names a path that does not exist, so the connection never reaches a bus. The
    // connection name "nowhere" is what the destructor uses to drop it.
    NoBus()
        : bus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                            QStringLiteral("nowhere")))
    {
    }
    ~NoBus() { QDBusConnection::disconnectFromBus(QStringLiteral("nowhere")); }
    QDBusConnection bus;
};
} // namespace

// The power status without UPower: the power-supply folder, read when the kernel says so, and
// once a minute only where it may not.
class TestLinuxPowerStatus : public QObject {
    Q_OBJECT

private slots:
    // Between the kernel's announcements the folder is not read: the answer stays what it was.
    void readsTheFolderOnlyWhenTold()
    {
        QTemporaryDir root;
        WriteSupply(root.path(), "AC", {"type=Mains", "online=0"});
        WriteSupply(root.path(), "BAT0", {"type=Battery", "status=Discharging", "capacity=50"});
        NoBus none;
        // The third argument says whether the kernel announces changes. The test stands in for
        // those announcements by calling powerSupplyChanged() itself.
        platform::LinuxPowerStatus power(none.bus, root.path(), true);
        QSignalSpy changed(&power, &platform::PowerStatusSource::changed);
        // Mains 0 comes from AC's online file, and 50 from BAT0's capacity.
        QCOMPARE(power.read(), (platform::PowerStatus{0, 50}));

        WriteSupply(root.path(), "BAT0", {"capacity=40"});
        // The file now says 40, but read() still gives the value taken at construction.
        QCOMPARE(power.read(), (platform::PowerStatus{0, 50}));
        QCOMPARE(changed.count(), 0);

        power.powerSupplyChanged();
        QCOMPARE(power.read(), (platform::PowerStatus{0, 40}));
        QCOMPARE(changed.count(), 1);

        // An announcement that changes nothing the gate sees is not passed on.
        power.powerSupplyChanged();
        // The second call reads the same 0/40, so changed stays at one.
        QCOMPARE(changed.count(), 1);
    }

    // The minute's re-reading runs only where no announcement would come.
    void rereadTimer_data()
    {
        QTest::addColumn<bool>("kernelAnnounces");
        QTest::addColumn<QStringList>("battery");
        QTest::addColumn<QStringList>("adapter");
        QTest::addColumn<bool>("rereads");
        const QStringList discharging{"type=Battery", "status=Discharging", "capacity=50"};
        const QStringList charging{"type=Battery", "status=Charging", "capacity=50"};
        const QStringList unplugged{"type=Mains", "online=0"};
        const QStringList plugged{"type=Mains", "online=1"};
        QTest::newRow("announced, on the battery") << true << discharging << unplugged << true;
        QTest::newRow("announced, on mains power") << true << charging << plugged << false;
        QTest::newRow("announced, no battery") << true << QStringList() << plugged << false;
        QTest::newRow("announced, nothing at all") << true << QStringList() << QStringList() << false;
        QTest::newRow("unannounced, on mains power") << false << charging << plugged << true;
        QTest::newRow("unannounced, nothing at all") << false << QStringList() << QStringList() << true;
    }

    void rereadTimer()
    {
        QFETCH(bool, kernelAnnounces);
        QFETCH(QStringList, battery);
        QFETCH(QStringList, adapter);
        QFETCH(bool, rereads);
        QTemporaryDir root;
        // An empty list leaves that supply out entirely, which gives the "no battery" and "nothing
        // at all" rows.
        if (!battery.isEmpty())
            WriteSupply(root.path(), "BAT0", battery);
        if (!adapter.isEmpty())
            WriteSupply(root.path(), "AC", adapter);
        NoBus none;
        platform::LinuxPowerStatus power(none.bus, root.path(), kernelAnnounces);
        QCOMPARE(power.rereadTimer().isActive(), rereads);
        // The interval is 60000 ms in every row, whether or not the timer runs.
        QCOMPARE(power.rereadTimer().interval(), 60000);
    }

    // Plugging in and out is announced, and the re-reading follows it.
    void theTimerFollowsThePlug()
    {
        QTemporaryDir root;
        WriteSupply(root.path(), "AC", {"type=Mains", "online=1"});
        WriteSupply(root.path(), "BAT0", {"type=Battery", "status=Charging", "capacity=70"});
        NoBus none;
        platform::LinuxPowerStatus power(none.bus, root.path(), true);
        QSignalSpy changed(&power, &platform::PowerStatusSource::changed);
        QVERIFY(!power.rereadTimer().isActive());

        // Unplugging is written as two files, and the status follows only after
        // powerSupplyChanged().
        WriteSupply(root.path(), "AC", {"online=0"});
        WriteSupply(root.path(), "BAT0", {"status=Discharging"});
        power.powerSupplyChanged();
        QCOMPARE(power.read(), (platform::PowerStatus{0, 70}));
        QCOMPARE(changed.count(), 1);
        // Announced and now on the battery, so the timer starts; plugging back in below stops it
        // again.
        QVERIFY(power.rereadTimer().isActive());

        WriteSupply(root.path(), "AC", {"online=1"});
        power.powerSupplyChanged();
        QCOMPARE(power.read(), (platform::PowerStatus{1, 70}));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!power.rereadTimer().isActive());
    }
};

QTEST_GUILESS_MAIN(TestLinuxPowerStatus)
#include "tst_linuxpowerstatus.moc"
