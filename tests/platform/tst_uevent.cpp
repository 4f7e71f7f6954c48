/*
 * Checks that parseUevent turns a kernel netlink datagram into an action and a subsystem, or into
 * no event at all. A datagram is a header of the form action@/path followed by NUL-separated
 * KEY=value strings. parse_data builds each datagram with Datagram and gives, row by row, whether
 * it must parse and what it must yield. parse compares the optional result against that row.
 */
#include "platform/linux/Uevent.h"

#include <QtTest>

namespace {
// The strings of a datagram, each ended by a NUL as the kernel sends them.
QByteArray Datagram(const QList<QByteArray>& fields)
{
    // For example, Datagram({"a", "b"}) yields the four bytes a, NUL, b, NUL. The "last field
    // without its NUL" row appends a bare string afterwards so that this final NUL is missing.
    QByteArray datagram;
    for (const QByteArray& field : fields)
        datagram += field + '\0';
    return datagram;
}

const QByteArray BatteryPath = "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0";
} // namespace

// The kernel's device events, as its netlink socket delivers them.
class TestUevent : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("subsystem");

        QTest::newRow("battery change")
            << Datagram({"change@" + BatteryPath, "ACTION=change", "DEVPATH=" + BatteryPath,
                         "SUBSYSTEM=power_supply", "POWER_SUPPLY_NAME=BAT0", "POWER_SUPPLY_CAPACITY=41",
                         "SEQNUM=4711"})
            << true << QByteArray("change") << QByteArray("power_supply");
        QTest::newRow("adapter added") << Datagram({"add@/devices/platform/ACPI0003:00/power_supply/AC",
                                                    "ACTION=add", "SUBSYSTEM=power_supply"})
                                       << true << QByteArray("add") << QByteArray("power_supply");
        // The datagram ends in the middle of a string with no closing NUL, yet that last field
        // still counts.
        QTest::newRow("last field without its NUL")
            << Datagram({"change@" + BatteryPath, "ACTION=change"}) + "SUBSYSTEM=power_supply" << true
            << QByteArray("change") << QByteArray("power_supply");
        QTest::newRow("another subsystem") << Datagram({"add@/devices/pci0000:00/0000:00:14.0/usb1/1-1",
                                                        "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_device"})
                                           << true << QByteArray("add") << QByteArray("usb");
        // The subsystem is the whole value after SUBSYSTEM=, not a prefix match, so
        // power_supply_extra comes back whole.
        QTest::newRow("a subsystem whose name only begins alike")
            << Datagram({"change@/devices/virtual/x", "SUBSYSTEM=power_supply_extra"}) << true
            << QByteArray("change") << QByteArray("power_supply_extra");
        // Only a key that is exactly SUBSYSTEM counts. The values of XSUBSYSTEM and DRIVER are
        // ignored, so the event is valid with an empty subsystem.
        QTest::newRow("the name in another key")
            << Datagram({"change@/devices/virtual/x", "XSUBSYSTEM=power_supply", "DRIVER=power_supply"})
            << true << QByteArray("change") << QByteArray();
        // A header alone is enough for a valid event, and its subsystem is then empty.
        QTest::newRow("header only") << Datagram({"remove@" + BatteryPath}) << true << QByteArray("remove")
                                     << QByteArray();
        // A value cut short is taken as it stands rather than rejected.
        QTest::newRow("cut in the subsystem's value")
            << Datagram({"change@" + BatteryPath, "ACTION=change"}) + "SUBSYSTEM=power_su" << true
            << QByteArray("change") << QByteArray("power_su");
        QTest::newRow("cut in the header") << QByteArray("change@") << false << QByteArray() << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << QByteArray() << QByteArray();
        // This datagram does not begin with an action@path header, so it is rejected even though
        // it carries a SUBSYSTEM field. The explicit length 38 keeps the embedded NULs inside the
        // QByteArray.
        QTest::newRow("udev's re-broadcast")
            << QByteArray("libudev\0\xfe\xed\xca\xfe\0\0\0SUBSYSTEM=power_supply\0", 38) << false
            << QByteArray() << QByteArray();
        QTest::newRow("no action") << Datagram({"@" + BatteryPath, "SUBSYSTEM=power_supply"}) << false
                                   << QByteArray() << QByteArray();
        // A path after the @ that does not begin with a slash makes the whole datagram invalid.
        QTest::newRow("a path that is not one") << Datagram({"change@devices", "SUBSYSTEM=power_supply"})
                                                << false << QByteArray() << QByteArray();
        QTest::newRow("NULs only") << QByteArray(16, '\0') << false << QByteArray() << QByteArray();
        QTest::newRow("binary garbage")
            << QByteArray("\xff\x01@\x80/\0\x02=\x03", 9) << false << QByteArray() << QByteArray();
    }

    void parse()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, valid);
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, subsystem);
        const std::optional<platform::Uevent> event = platform::parseUevent(datagram);
        // Validity is compared first, and the fields only when an event came back.
        QCOMPARE(event.has_value(), valid);
        if (!event)
            return;
        QCOMPARE(event->action, action);
        QCOMPARE(event->subsystem, subsystem);
    }
};

QTEST_APPLESS_MAIN(TestUevent)
#include "tst_uevent.moc"
