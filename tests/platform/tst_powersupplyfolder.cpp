/*
 * Checks platform::readPowerSupplyFolder against folders laid out like /sys/class/power_supply,
 * where each supply is a subfolder holding one file per attribute. Every row builds its supplies
 * in a fresh temporary folder and compares the mains flag and the battery percent separately.
 * PowerUnknown stands for whatever the files cannot settle. The rows cover Mains and USB adapters,
 * batteries with and without an adapter, several batteries, device batteries, a removed battery,
 * and malformed or out-of-range numbers.
 */
#include "platform/linux/PowerSupplyFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets PowerStatus serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(platform::PowerStatus)

namespace {
// Each supply is written as "NAME:attribute=value,attribute=value".
void MakeSupplies(const QString& root, const QStringList& supplies)
{
    for (const QString& supply : supplies) {
        // Text before the first ':' names the supply's folder, and the rest is split on ',' into
        // attribute=value pairs.
        const QString name = supply.section(QLatin1Char(':'), 0, 0);
        const QDir folder(root + QLatin1Char('/') + name);
        QVERIFY(QDir().mkpath(folder.path()));
        for (const QString& attribute : supply.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
            QFile file(folder.filePath(attribute.section(QLatin1Char('='), 0, 0)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(attribute.section(QLatin1Char('='), 1).toLatin1() + "\n");
        }
    }
}

platform::PowerStatus Status(quint8 mains, quint8 percent) { return {mains, percent}; }
} // namespace

// The kernel's power-supply folder, as /sys/class/power_supply lays it out.
class TestPowerSupplyFolder : public QObject {
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("supplies");
        QTest::addColumn<platform::PowerStatus>("expected");
        const quint8 unknown = platform::PowerUnknown;

        QTest::newRow("nothing listed") << QStringList() << Status(unknown, unknown);
        QTest::newRow("desktop on mains") << QStringList{"AC:type=Mains,online=1"} << Status(1, unknown);
        QTest::newRow("laptop on mains")
            << QStringList{"AC:type=Mains,online=1", "BAT0:type=Battery,capacity=55,status=Charging"}
            << Status(1, 55);
        QTest::newRow("laptop on the battery")
            << QStringList{"AC:type=Mains,online=0", "BAT0:type=Battery,capacity=30,status=Discharging"}
            << Status(0, 30);
        QTest::newRow("charger on USB") << QStringList{"ucsi-source-psy-USBC000-001:type=USB,online=1",
                                                       "BAT0:type=Battery,capacity=64,status=Charging"}
                                        << Status(1, 64);
        // With no adapter listed, mains is inferred from the battery's status: Discharging gives
        // 0, Full gives 1, and Unknown leaves it unknown.
        QTest::newRow("no adapter listed, discharging")
            << QStringList{"BAT0:type=Battery,capacity=40,status=Discharging"} << Status(0, 40);
        QTest::newRow("no adapter listed, full")
            << QStringList{"BAT0:type=Battery,capacity=100,status=Full"} << Status(1, 100);
        QTest::newRow("no adapter listed, state unknown")
            << QStringList{"BAT0:type=Battery,capacity=70,status=Unknown"} << Status(unknown, 70);
        // The adapter's online file wins over a Charging status.
        QTest::newRow("adapter says offline though the battery charges")
            << QStringList{"AC:type=Mains,online=0", "BAT0:type=Battery,capacity=70,status=Charging"}
            << Status(0, 70);
        // Weighted by energy_full: (100·20000000 + 20·80000000) / 100000000 = 36.
        QTest::newRow("two batteries weighed by what they hold")
            << QStringList{"BAT0:type=Battery,capacity=100,energy_full=20000000,status=Discharging",
                           "BAT1:type=Battery,capacity=20,energy_full=80000000,status=Discharging"}
            << Status(0, 36);
        // The same weighting with charge_full: (90·1000000 + 10·3000000) / 4000000 = 30.
        QTest::newRow("two batteries weighed by charge")
            << QStringList{"BAT0:type=Battery,capacity=90,charge_full=1000000,status=Discharging",
                           "BAT1:type=Battery,capacity=10,charge_full=3000000,status=Discharging"}
            << Status(0, 30);
        // One size is missing, so the capacities are simply averaged: (80 + 41) / 2 = 60.5,
        // expected as 61.
        QTest::newRow("two batteries, sizes unknown, averaged")
            << QStringList{"BAT0:type=Battery,capacity=80,status=Discharging",
                           "BAT1:type=Battery,capacity=41,energy_full=50000000,status=Discharging"}
            << Status(0, 61);
        // The scope=Device battery is left out, so only BAT0's 90 counts.
        QTest::newRow("a mouse's battery is not the computer's")
            << QStringList{"AC:type=Mains,online=1", "BAT0:type=Battery,capacity=90,status=Full",
                           "hidpp_battery_0:type=Battery,scope=Device,capacity=5,status=Discharging"}
            << Status(1, 90);
        // present=0 drops the battery, so its capacity of 0 is not read as empty and the percent
        // is unknown.
        QTest::newRow("battery taken out")
            << QStringList{"AC:type=Mains,online=1", "BAT0:type=Battery,present=0,capacity=0,status=Unknown"}
            << Status(1, unknown);
        // Without a capacity file, 25000000 / 50000000 gives 50.
        QTest::newRow("charge from energy when capacity is missing")
            << QStringList{"BAT0:type=Battery,energy_now=25000000,energy_full=50000000,status=Discharging"}
            << Status(0, 50);
        QTest::newRow("capacity that is no number")
            << QStringList{"BAT0:type=Battery,capacity=abc,status=Discharging"} << Status(0, unknown);
        // Out-of-range capacities are clamped into 0..100, while text that is no number gives
        // unknown.
        QTest::newRow("capacity above 100")
            << QStringList{"BAT0:type=Battery,capacity=150,status=Discharging"} << Status(0, 100);
        QTest::newRow("capacity below 0")
            << QStringList{"BAT0:type=Battery,capacity=-3,status=Discharging"} << Status(0, 0);
        // A value too large to parse leaves the percent unknown, and with no status or adapter the
        // mains flag stays unknown too.
        QTest::newRow("huge number") << QStringList{"BAT0:type=Battery,capacity=99999999999999999999999"}
                                     << Status(unknown, unknown);
        // A full size of zero cannot divide, so the percent stays unknown.
        QTest::newRow("full size of zero")
            << QStringList{"BAT0:type=Battery,energy_now=5,energy_full=0,status=Discharging"}
            << Status(0, unknown);
        // A Mains supply without an online file says nothing about mains.
        QTest::newRow("adapter without online file")
            << QStringList{"AC:type=Mains"} << Status(unknown, unknown);
    }

    void read()
    {
        QFETCH(QStringList, supplies);
        QFETCH(platform::PowerStatus, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        MakeSupplies(root.path(), supplies);
        const platform::PowerStatus status = platform::readPowerSupplyFolder(root.path());
        QCOMPARE(status.mains, expected.mains);
        QCOMPARE(status.batteryPercent, expected.batteryPercent);
    }

    void missingFolderIsUnknown()
    {
        QTemporaryDir root;
        // A folder path that does not exist must give a result equal to a default-constructed
        // PowerStatus as a whole.
        QCOMPARE(platform::readPowerSupplyFolder(root.path() + "/none"), platform::PowerStatus());
    }
};

QTEST_GUILESS_MAIN(TestPowerSupplyFolder)
#include "tst_powersupplyfolder.moc"
