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

    void minOfRealsTakesTheFirstSmallest() { QCOMPARE(MinOfReals({3.0, 1.0, 2.0, 1.0}), 1.0); }
};

QTEST_MAIN(TestWakeDetector)
#include "tst_wakedetector.moc"
