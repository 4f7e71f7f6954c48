#include "platform/Clock.h"
#include "shell/WakeDetector.h"

#include <QtTest>

// The wake detector: a clock jump opens a quiet period as long as the jump, at most a minute.
class TestWakeDetector : public QObject {
    Q_OBJECT

private slots:
    void quietPeriodAfterAJump_data()
    {
        QTest::addColumn<qint64>("jumpMs");
        QTest::addColumn<qint64>("stillQuietAfterMs");
        QTest::addColumn<qint64>("awakeAfterMs");
        QTest::newRow("two hours asleep") << qint64(2 * 3600 * 1000) << qint64(58000) << qint64(59500);
        QTest::newRow("loop blocked 3 s") << qint64(3000) << qint64(1800) << qint64(2500);
    }

    void quietPeriodAfterAJump()
    {
        QFETCH(qint64, jumpMs);
        QFETCH(qint64, stillQuietAfterMs);
        QFETCH(qint64, awakeAfterMs);
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
        WakeDetector detector;
        QVERIFY(detector.clockSettled());
        clock.advanceMs(jumpMs);
        detector.Tick();
        QVERIFY(!detector.clockSettled());
        clock.advanceMs(stillQuietAfterMs);
        detector.Tick();
        QVERIFY(!detector.clockSettled());
        clock.advanceMs(awakeAfterMs - stillQuietAfterMs);
        detector.Tick();
        QVERIFY(detector.clockSettled());
    }

    void exactlyOneSecondIsNoJump()
    {
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
        WakeDetector detector;
        clock.advanceMs(1000);
        detector.Tick();
        QVERIFY(detector.clockSettled());
        clock.advanceMs(1001);
        detector.Tick();
        QVERIFY(!detector.clockSettled());
    }

    void clockSetBackStaysQuietUntilItCatchesUp()
    {
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
        WakeDetector detector;
        clock.advanceMs(-10 * 60 * 1000);
        detector.Tick();
        QVERIFY(!detector.clockSettled());
        clock.advanceMs(9 * 60 * 1000);
        detector.Tick();
        QVERIFY(!detector.clockSettled());
        clock.advanceMs(60 * 1000);
        detector.Tick();
        QVERIFY(detector.clockSettled());
    }

    // The detector looks about once a second: the wall clock moving on with the steady clock is
    // no jump, however long the gap, up to one look's interval; a longer gap is a blocked loop,
    // and a wall clock that moves while the steady clock stands is a sleep or a clock set.
    void wallClockJudgedAgainstTheSteadyClock_data()
    {
        QTest::addColumn<qint64>("wallMs");
        QTest::addColumn<qint64>("steadyMs");
        QTest::addColumn<bool>("settled");
        QTest::newRow("one look's interval") << qint64(1000) << qint64(1000) << true;
        QTest::newRow("a look a little late") << qint64(1900) << qint64(1900) << true;
        QTest::newRow("a look half a second early") << qint64(500) << qint64(500) << true;
        QTest::newRow("loop blocked 2.5 s") << qint64(2500) << qint64(2500) << false;
        QTest::newRow("asleep an hour: the steady clock stood") << qint64(3600000) << qint64(0) << false;
        QTest::newRow("asleep, woken after a second's look") << qint64(61000) << qint64(1000) << false;
        QTest::newRow("clock set back 5 s") << qint64(-4000) << qint64(1000) << false;
        QTest::newRow("clock half a second behind") << qint64(500) << qint64(1000) << true;
    }

    void wallClockJudgedAgainstTheSteadyClock()
    {
        QFETCH(qint64, wallMs);
        QFETCH(qint64, steadyMs);
        QFETCH(bool, settled);
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
        WakeDetector detector;
        // A few ordinary looks first: the detector is tracking.
        for (int i = 0; i < 3; ++i) {
            clock.advanceMs(1000);
            clock.advanceSteadyMs(1000);
            detector.Tick();
            QVERIFY(detector.clockSettled());
        }
        // The scheduler looks again at once after a jump: it is told once, not at every look.
        QSignalSpy jumps(&detector, &WakeDetector::jumped);
        clock.advanceMs(wallMs);
        clock.advanceSteadyMs(steadyMs);
        detector.Tick();
        QCOMPARE(detector.clockSettled(), settled);
        QCOMPARE(jumps.count(), settled ? 0 : 1);
        // Any quiet period is over after a minute of ordinary looks, and the detector is settled.
        for (int i = 0; i < 62; ++i) {
            clock.advanceMs(1000);
            clock.advanceSteadyMs(1000);
            detector.Tick();
        }
        for (int i = 0; i < 3; ++i) {
            clock.advanceMs(1000);
            clock.advanceSteadyMs(1000);
            detector.Tick();
            QVERIFY(detector.clockSettled());
        }
        QCOMPARE(jumps.count(), settled ? 0 : 1);
    }

    void minOfRealsTakesTheFirstSmallest() { QCOMPARE(MinOfReals({3.0, 1.0, 2.0, 1.0}), 1.0); }
};

QTEST_MAIN(TestWakeDetector)
#include "tst_wakedetector.moc"
