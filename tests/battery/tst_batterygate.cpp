/*
 * Tests the battery gate in two layers: first the pure rule BatteryAllowsWork and the clamp
 * BatteryThresholdOf, then the BatteryGate object. The object reads its threshold from the
 * settings file, checks a fake power source through AllowsWork, and hears the source's
 * announcements. The gate keeps its last answer and emits PausedChanged only when that answer
 * flips, with true meaning paused. Each object test builds a TestFolder, ProgramSettings and
 * FakePowerStatus first and hands the last two to the gate. The signal tests set a threshold and,
 * where the starting state matters, call AllowsWork once before attaching the spy.
 */
#include "FakePowerStatus.h"
#include "TestFolder.h"

#include "battery/BatteryGate.h"
#include "platform/CodePage.h"
#include "shell/ProgramSettings.h"

#include <QtTest>

Q_DECLARE_METATYPE(platform::PowerStatus)

namespace {
// Short name for the not-reported value used in the status rows below.
constexpr quint8 Unknown = platform::PowerUnknown;
} // namespace

// The battery gate: when the program may work, and how the level reaches it.
class TestBatteryGate : public QObject {
    Q_OBJECT

private slots:
    void decision_data()
    {
        QTest::addColumn<int>("mains");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("works");
        // In these rows, mains (1) or an unreported mains state always works. On the battery (0),
        // work goes on only while the charge is strictly above the threshold, so 80 % at a
        // threshold of 80 pauses, and a threshold of 100 pauses even a full battery. An unreported
        // charge works whatever the threshold.
        QTest::newRow("mains, level 100") << 1 << 100 << 100 << true;
        QTest::newRow("mains, nearly empty") << 1 << 3 << 80 << true;
        QTest::newRow("mains unknown, low charge") << 255 << 10 << 80 << true;
        QTest::newRow("battery above the level") << 0 << 81 << 80 << true;
        QTest::newRow("battery at the level") << 0 << 80 << 80 << false;
        QTest::newRow("battery below the level") << 0 << 79 << 80 << false;
        QTest::newRow("level 100 pauses even when full") << 0 << 100 << 100 << false;
        QTest::newRow("level 0 works at 1 %") << 0 << 1 << 0 << true;
        QTest::newRow("level 0 pauses at 0 %") << 0 << 0 << 0 << false;
        QTest::newRow("battery, charge unknown") << 0 << 255 << 80 << true;
        QTest::newRow("battery, charge unknown, level 100") << 0 << 255 << 100 << true;
        QTest::newRow("nothing known") << 255 << 255 << 100 << true;
    }

    void decision()
    {
        QFETCH(int, mains);
        QFETCH(int, percent);
        QFETCH(int, threshold);
        QFETCH(bool, works);
        // The columns are ints so that 255 can be written plainly; they are narrowed to the quint8
        // bytes that the status holds.
        const platform::PowerStatus status{static_cast<quint8>(mains), static_cast<quint8>(percent)};
        QCOMPARE(BatteryAllowsWork(status, static_cast<quint8>(threshold)), works);
    }

    void thresholdOfStoredLevel_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("threshold");
        // A stored level is clamped into 0..100: 300 and 256 become 100, and -1 becomes 0.
        QTest::newRow("in range") << 80 << 80;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("100") << 100 << 100;
        // Taking the low byte would make 300 a level of 44 and -1 a level no charge can pass.
        QTest::newRow("above 100") << 300 << 100;
        QTest::newRow("256") << 256 << 100;
        QTest::newRow("negative") << -1 << 0;
    }

    void thresholdOfStoredLevel()
    {
        QFETCH(int, stored);
        QFETCH(int, threshold);
        QCOMPARE(int(BatteryThresholdOf(stored)), threshold);
    }

    void loadThreshold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("threshold");
        // The key Батарея in Программа.ini sets the level. A missing key, a value that is not a
        // number, or no file at all leaves 100.
        QTest::newRow("stored level") << "Батарея=55\r\n" << 55;
        QTest::newRow("no key") << "Другое=1\r\n" << 100;
        QTest::newRow("not a number") << "Батарея=много\r\n" << 100;
        QTest::newRow("no file") << QString() << 100;
    }

    void loadThreshold()
    {
        QFETCH(QString, file);
        QFETCH(int, threshold);
        TestFolder folder;
        ProgramSettings settings;
        if (!file.isNull())
            folder.write("Программа.ini", platform::encodeAnsi(file));
        FakePowerStatus power;
        BatteryGate gate(settings, power);
        // Before any load the threshold is 0, so the value compared next can only have come from
        // LoadThreshold.
        QCOMPARE(int(gate.Threshold()), 0);
        gate.LoadThreshold(true);
        QCOMPARE(int(gate.Threshold()), threshold);
    }

    // The gate's own reload reads the settings file only when the battery runs the computer.
    void reloadOnlyOnTheBattery()
    {
        TestFolder folder;
        ProgramSettings settings;
        FakePowerStatus power;
        BatteryGate gate(settings, power);
        gate.SetThreshold(20);
        folder.write("Программа.ini", platform::encodeAnsi(QStringLiteral("Батарея=70\r\n")));

        power.status = {1, 50};
        // On mains the answer is yes and the file's 70 is not read: the threshold stays 20.
        QVERIFY(gate.AllowsWork(true));
        QCOMPARE(int(gate.Threshold()), 20);

        power.status = {0, 50};
        QVERIFY(gate.AllowsWork(false));
        QCOMPARE(int(gate.Threshold()), 20);
        // Only a check on the battery with true rereads the file. The new 70 is applied before the
        // decision, so 50 % now pauses where the old 20 would have let work go on.
        QVERIFY(!gate.AllowsWork(true));
        QCOMPARE(int(gate.Threshold()), 70);
    }

    // The pause picture and the one-minute tick follow the turns of the answer, not every tick.
    void pausedChangesOnlyWhenTheAnswerTurns()
    {
        TestFolder folder;
        ProgramSettings settings;
        FakePowerStatus power;
        BatteryGate gate(settings, power);
        gate.SetThreshold(80);
        QSignalSpy turns(&gate, &BatteryGate::PausedChanged);

        power.status = {0, 81};
        QVERIFY(gate.AllowsWork());
        QVERIFY(!gate.IsPaused());
        QCOMPARE(turns.count(), 0);

        power.status = {0, 80};
        QVERIFY(!gate.AllowsWork());
        // A second check with the same answer adds no signal; the count stays at one.
        QVERIFY(!gate.AllowsWork());
        QVERIFY(gate.IsPaused());
        QCOMPARE(turns.count(), 1);
        QCOMPARE(turns.at(0).at(0).toBool(), true);

        // Mains returning at the same 80 % flips the answer, and the second signal carries false.
        power.status = {1, 80};
        QVERIFY(gate.AllowsWork());
        QCOMPARE(turns.count(), 2);
        QCOMPARE(turns.at(1).at(0).toBool(), false);
    }

    // The system's news reaches the gate by itself: nobody has to ask it again.
    void announcedChangesTurnTheGate_data()
    {
        QTest::addColumn<platform::PowerStatus>("before");
        QTest::addColumn<platform::PowerStatus>("after");
        QTest::addColumn<QList<bool>>("turns");
        using S = platform::PowerStatus;
        QTest::newRow("mains returns while paused") << S{0, 50} << S{1, 50} << QList<bool>{false};
        QTest::newRow("charged above the level while paused") << S{0, 80} << S{0, 81} << QList<bool>{false};
        // An unreported charge counts as allowed, so losing the reading unpauses the gate.
        QTest::newRow("charge lost while paused") << S{0, 50} << S{0, Unknown} << QList<bool>{false};
        QTest::newRow("unplugged at a low charge") << S{1, 50} << S{0, 50} << QList<bool>{true};
        QTest::newRow("falls to the level") << S{0, 81} << S{0, 80} << QList<bool>{true};
        QTest::newRow("falls further while paused") << S{0, 80} << S{0, 79} << QList<bool>{};
        QTest::newRow("charges on mains") << S{1, 50} << S{1, 51} << QList<bool>{};
    }

    void announcedChangesTurnTheGate()
    {
        QFETCH(platform::PowerStatus, before);
        QFETCH(platform::PowerStatus, after);
        QFETCH(QList<bool>, turns);
        TestFolder folder;
        ProgramSettings settings;
        FakePowerStatus power;
        power.status = before;
        BatteryGate gate(settings, power);
        gate.SetThreshold(80);
        // This first check fixes the paused state for the before status, so the spy sees only what
        // the announcement changes.
        gate.AllowsWork();
        QSignalSpy spy(&gate, &BatteryGate::PausedChanged);
        // announce pushes the new status to the gate without any AllowsWork call, and the gate
        // must decide again on its own.
        power.announce(after);
        QCOMPARE(spy.count(), turns.size());
        for (int i = 0; i < turns.size(); ++i)
            QCOMPARE(spy.at(i).at(0).toBool(), turns.at(i));
        // Whatever the signals were, the final state must match the pure rule for the new status
        // at the same threshold.
        QCOMPARE(gate.IsPaused(), !BatteryAllowsWork(after, 80));
    }

    // A new level counts at once, from the battery dialog (set) or from the settings file (load).
    void aNewLevelDecidesAgain_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("load");
        QTest::addColumn<QList<bool>>("turns");
        // At 50 % the gate starts paused under 80, and lowering the level to 40 frees it. At 85 %
        // it starts working, and raising the level to 85 pauses it, since 85 is not above 85.
        // Lowering to 60 still leaves 50 % at or below the level, and loading 80 again changes
        // nothing, so neither of these emits.
        QTest::newRow("set: lowered below the charge") << 50 << 40 << false << QList<bool>{false};
        QTest::newRow("load: lowered below the charge") << 50 << 40 << true << QList<bool>{false};
        QTest::newRow("set: raised to the charge") << 85 << 85 << false << QList<bool>{true};
        QTest::newRow("load: raised to the charge") << 85 << 85 << true << QList<bool>{true};
        QTest::newRow("set: lowered, still at or above the charge") << 50 << 60 << false << QList<bool>{};
        QTest::newRow("load: level unchanged") << 85 << 80 << true << QList<bool>{};
    }

    void aNewLevelDecidesAgain()
    {
        QFETCH(int, percent);
        QFETCH(int, level);
        QFETCH(bool, load);
        QFETCH(QList<bool>, turns);
        TestFolder folder;
        ProgramSettings settings;
        FakePowerStatus power;
        power.status = {0, static_cast<quint8>(percent)};
        BatteryGate gate(settings, power);
        gate.SetThreshold(80);
        gate.AllowsWork();
        QSignalSpy spy(&gate, &BatteryGate::PausedChanged);
        if (load) {
            folder.write("Программа.ini", platform::encodeAnsi(QStringLiteral("Батарея=%1\r\n").arg(level)));
            gate.LoadThreshold(true);
        } else {
            gate.SetThreshold(level);
        }
        QCOMPARE(spy.count(), turns.size());
        for (int i = 0; i < turns.size(); ++i)
            QCOMPARE(spy.at(i).at(0).toBool(), turns.at(i));
    }

    // A fresh start (the rebuild writes the default) leaves the gate at 80 after the first refresh.
    void freshSettingsHold80()
    {
        TestFolder folder;
        ProgramSettings settings;
        // RebuildSettings with true writes the default Батарея=80 into the new file, which the
        // gate then loads.
        RebuildSettings(settings, true);
        QVERIFY(
            folder.read("Программа.ini").contains(platform::encodeAnsi(QStringLiteral("Батарея=80\r\n"))));
        FakePowerStatus power;
        BatteryGate gate(settings, power);
        gate.LoadThreshold(true);
        QCOMPARE(int(gate.Threshold()), 80);
    }
};

QTEST_GUILESS_MAIN(TestBatteryGate)
#include "tst_batterygate.moc"
