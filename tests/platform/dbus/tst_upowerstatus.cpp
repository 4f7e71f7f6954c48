#include "Waits.h"

#include "platform/linux/LinuxPowerStatus.h"
#include "platform/linux/UPowerStatus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QString Service = QStringLiteral("org.freedesktop.UPower");
const QString DaemonPath = QStringLiteral("/org/freedesktop/UPower");
const QString DevicePath = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
// The stand-in daemon answers through the bus, another process.
constexpr int WaitMs = EndToEndWaitMs;

// One power supply in a folder laid out as /sys/class/power_supply.
bool WriteSupply(const QString& root, const QString& name,
                 const QList<std::pair<QString, QByteArray>>& attributes)
{
    // Each attribute becomes its own file under root/name. Any folder or file that cannot be made
    // or fully written gives false, which the callers check with QVERIFY.
    if (!QDir(root).mkpath(name))
        return false;
    for (const auto& [attribute, value] : attributes) {
        QFile file(root + "/" + name + "/" + attribute);
        if (!file.open(QIODevice::WriteOnly) || file.write(value) != value.size())
            return false;
    }
    return true;
}
} // namespace

// Stand-ins for the UPower daemon's objects, served on a connection of their own.
class FakeDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower")
    Q_PROPERTY(bool OnBattery MEMBER onBattery)
public:
    // Exported as the OnBattery property; the tests expect the reader's mains value to be 1
    // exactly when this is false.
    bool onBattery = false;
};

class FakeDisplayDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower.Device")
    Q_PROPERTY(double Percentage MEMBER percentage)
    Q_PROPERTY(uint State MEMBER state)
    Q_PROPERTY(bool IsPresent MEMBER isPresent)
public:
    // The answer rows show Percentage rounded and clamped, and IsPresent false giving percent 255.
    double percentage = 0;
    uint state = 0;
    bool isPresent = false;
};

class FakeUPower {
public:
    // The separate named connection gives the fake a bus name of its own, so the reader on the
    // default session connection reaches it through the bus daemon.
    FakeUPower()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-upower")))
    {
        // ExportAllProperties makes the Q_PROPERTY members readable through
        // org.freedesktop.DBus.Properties.
        bus_.registerObject(DaemonPath, &daemon, QDBusConnection::ExportAllProperties);
        bus_.registerObject(DevicePath, &device, QDBusConnection::ExportAllProperties);
    }
    ~FakeUPower()
    {
        // Releases the name first, so readers see UPower leave. Then the objects are removed and
        // the named connection is closed, so the next test can open it again under the same name.
        leave();
        bus_.unregisterObject(DaemonPath);
        bus_.unregisterObject(DevicePath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-upower"));
    }

    // Returns false if the name cannot be taken on this bus.
    bool arrive() { return bus_.registerService(Service); }
    void leave() { bus_.unregisterService(Service); }

    // What UPower sends when a value changes.
    void announce(const QString& path, const QString& interface, const QVariantMap& changed)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.DBus.Properties"), "PropertiesChanged");
        // PropertiesChanged carries the interface name, the map of new values and a list of
        // invalidated names, which is left empty here.
        signal << interface << changed << QStringList();
        // QVERIFY in a void member only returns from announce on failure; the test itself goes on.
        QVERIFY(bus_.send(signal));
    }

    FakeDaemon daemon;
    FakeDisplayDevice device;

private:
    QDBusConnection bus_;
};

// Registers the optional status type with Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<platform::PowerStatus>)

// The UPower reader against a stand-in daemon on a private session bus.
class TestUPowerStatus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails at once with a hint when no session bus exists, instead of letting every test time
        // out.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void answer_data()
    {
        QTest::addColumn<bool>("onBattery");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<uint>("state");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("mains");
        QTest::addColumn<int>("percent");
        // mains is 1 when OnBattery is false. percent rounds the percentage (87.6 to 88), clamps
        // it to 0..100 (130 to 100, -5 to 0), and is 255 when IsPresent is false.
        QTest::newRow("on the battery") << true << 42.0 << 2u << true << 0 << 42;
        QTest::newRow("on mains, rounded") << false << 87.6 << 1u << true << 1 << 88;
        QTest::newRow("no battery") << false << 0.0 << 0u << false << 1 << 255;
        QTest::newRow("percentage beyond 100") << true << 130.0 << 2u << true << 0 << 100;
        QTest::newRow("percentage below 0") << true << -5.0 << 2u << true << 0 << 0;
    }

    void answer()
    {
        QFETCH(bool, onBattery);
        QFETCH(double, percentage);
        QFETCH(uint, state);
        QFETCH(bool, present);
        QFETCH(int, mains);
        QFETCH(int, percent);
        FakeUPower fake;
        fake.daemon.onBattery = onBattery;
        fake.device.percentage = percentage;
        fake.device.state = state;
        fake.device.isPresent = present;
        // The name is taken only after every property is set, so the reader's first read already
        // sees these values.
        QVERIFY(fake.arrive());

        platform::UPowerStatus reader(QDBusConnection::sessionBus());
        const platform::PowerStatus expected{static_cast<quint8>(mains), static_cast<quint8>(percent)};
        // The first wait lets the answer arrive. The second compares against {7, 7}, which no row
        // expects, so a reader without an answer cannot pass.
        QTRY_VERIFY_WITH_TIMEOUT(reader.status().has_value(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(reader.status().value_or(platform::PowerStatus{7, 7}), expected, WaitMs);
    }

    void followsChanges()
    {
        FakeUPower fake;
        fake.daemon.onBattery = false;
        fake.device.percentage = 90;
        fake.device.isPresent = true;
        QVERIFY(fake.arrive());
        platform::UPowerStatus reader(QDBusConnection::sessionBus());
        QTRY_COMPARE_WITH_TIMEOUT(reader.status().value_or(platform::PowerStatus()),
                                  (platform::PowerStatus{1, 90}), WaitMs);

        // The reader must take the news from the signals: the properties themselves stay as they were.
        fake.announce(DaemonPath, Service, {{"OnBattery", true}});
        // Percentage 79.0 arrives only in this signal body, and the reader must turn it into
        // percent 79.
        fake.announce(DevicePath, "org.freedesktop.UPower.Device", {{"Percentage", 79.0}});
        QTRY_COMPARE_WITH_TIMEOUT(reader.status().value_or(platform::PowerStatus()),
                                  (platform::PowerStatus{0, 79}), WaitMs);
    }

    void daemonThatComesLater()
    {
        // The reader is built before any UPower name exists, so it starts with no status.
        platform::UPowerStatus reader(QDBusConnection::sessionBus());
        QSignalSpy changed(&reader, &platform::UPowerStatus::changed);
        QVERIFY(!reader.status());

        FakeUPower fake;
        fake.daemon.onBattery = true;
        fake.device.percentage = 15;
        fake.device.isPresent = true;
        QVERIFY(fake.arrive());
        QTRY_COMPARE_WITH_TIMEOUT(reader.status().value_or(platform::PowerStatus()),
                                  (platform::PowerStatus{0, 15}), WaitMs);
        // Becoming known after a late arrival must also be reported through the changed signal.
        QVERIFY(!changed.isEmpty());
    }

    // Without UPower the power-supply folder speaks; when UPower is there it wins, and when it
    // leaves the folder speaks again.
    void folderStandsInForAMissingDaemon()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(WriteSupply(folder.path(), "BAT0",
                            {{"type", "Battery"}, {"capacity", "33"}, {"status", "Discharging"}}));
        platform::LinuxPowerStatus power(QDBusConnection::sessionBus(), folder.path(), true);
        // With no UPower on the bus, the BAT0 files decide the answer, giving {0, 33}.
        QCOMPARE(power.read(), (platform::PowerStatus{0, 33}));

        auto fake = std::make_unique<FakeUPower>();
        fake->daemon.onBattery = false;
        fake->device.percentage = 60;
        fake->device.isPresent = true;
        QVERIFY(fake->arrive());
        // Once the daemon arrives, its values replace the folder's.
        QTRY_COMPARE_WITH_TIMEOUT(power.read(), (platform::PowerStatus{1, 60}), WaitMs);

        // Releasing the name, while the fake object still exists, is enough for the reader to drop
        // back to the folder.
        fake->leave();
        QTRY_COMPARE_WITH_TIMEOUT(power.read(), (platform::PowerStatus{0, 33}), WaitMs);
    }

    // With no bus to reach (a machine without D-Bus) the folder answers, and nothing waits.
    void noBusAtAll()
    {
        // An address whose socket path cannot exist yields a connection that is not connected.
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere"));
        QVERIFY(!nowhere.isConnected());
        QTemporaryDir folder;
        QVERIFY(WriteSupply(folder.path(), "AC", {{"type", "Mains"}, {"online", "1"}}));
        platform::LinuxPowerStatus power(nowhere, folder.path(), true);
        // Read straight after construction with no wait: the AC supply being online gives mains 1,
        // and with no battery the percent is PowerUnknown.
        QCOMPARE(power.read(), (platform::PowerStatus{1, platform::PowerUnknown}));
        // Drops the named connection so the name can be used again.
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }
};

QTEST_GUILESS_MAIN(TestUPowerStatus)
#include "tst_upowerstatus.moc"
