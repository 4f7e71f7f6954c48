/*
 * Tests the conversions between QDateTime and a day-count number in both directions. The number's
 * whole part counts days from day zero and its fraction is the time of day. The tests cover the
 * ends of the range, inputs that have no calendar date, and Now read from a manual clock.
 */
#include "common/DateTimeValue.h"
#include "platform/Clock.h"

#include <QtTest>

#include <limits>

class DateTimeValueTest : public QObject {
    Q_OBJECT

private slots:
    void valueAndMoment_data();
    void valueAndMoment();
    void otherZoneIsReadAsLocalTime();
    void nearMidnightBelongsToNextDay();
    void valuesWithoutCalendarDate_data();
    void valuesWithoutCalendarDate();
    void invalidInputGivesZero();
    void nowComesFromTheClock();
};

void DateTimeValueTest::valueAndMoment_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("value");

    QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("noon of day zero") << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << 0.5;
    QTest::newRow("1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("afternoon") << QDateTime(QDate(2024, 2, 20), QTime(13, 0)) << 45342.0 + 13.0 / 24.0;
    // Before day zero the whole part counts back, but the fraction still counts forward from that
    // day's midnight: -1.25 is one day back at 6:00, not 6 hours subtracted.
    QTest::newRow("before day zero counts time forward")
        << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    QTest::newRow("first day") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << -693593.0;
    QTest::newRow("last second") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))
                                 << 2958465.0 + 86399.0 / 86400.0;
}

void DateTimeValueTest::valueAndMoment()
{
    QFETCH(QDateTime, moment);
    QFETCH(double, value);

    QCOMPARE(ToDateTimeValue(moment), value);
    QCOMPARE(ToDateTimeValue(moment.date()), std::trunc(value));
    // Each row must round-trip: the moment gives the value, the date alone gives the whole part,
    // and the value gives back the same date, time and moment.
    QCOMPARE(ToQDateTime(value), moment);
    QCOMPARE(DateOf(value), moment.date());
    QCOMPARE(TimeOf(value), moment.time());
}

void DateTimeValueTest::otherZoneIsReadAsLocalTime()
{
    if (qgetenv("TZ") != "Europe/Moscow")
        QSKIP("needs TZ=Europe/Moscow, as CTest sets it");
    const QDateTime utc(QDate(2024, 2, 20), QTime(10, 0), Qt::UTC);
    // With TZ set to Moscow, 10:00 UTC is 13:00 local time, and the value records 13:00.
    QCOMPARE(ToDateTimeValue(utc), 45342.0 + 13.0 / 24.0);
}

void DateTimeValueTest::nearMidnightBelongsToNextDay()
{
    // This value falls short of the next day by far less than a millisecond, so the date, the time
    // and the moment all land on the next day's midnight rather than just before it.
    const TDateTime value = 45342.99999999999;
    QCOMPARE(DateOf(value), QDate(2024, 2, 21));
    QCOMPARE(TimeOf(value), QTime(0, 0));
    QCOMPARE(ToQDateTime(value), QDateTime(QDate(2024, 2, 21), QTime(0, 0)));
}

void DateTimeValueTest::valuesWithoutCalendarDate_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("-1e308") << -1e308;
    // 1.2e14 days is about 1.04e22 milliseconds, beyond the roughly 9.2e18 that a signed 64-bit
    // count can hold; 2958466 is the day after the last valid one.
    QTest::newRow("beyond 64-bit milliseconds") << 1.2e14;
    QTest::newRow("year 10000") << 2958466.0;
    QTest::newRow("year 0") << -693594.5;
}

void DateTimeValueTest::valuesWithoutCalendarDate()
{
    QFETCH(double, value);

    QVERIFY(!DateOf(value).isValid());
    QVERIFY(!TimeOf(value).isValid());
    QVERIFY(!ToQDateTime(value).isValid());
}

void DateTimeValueTest::invalidInputGivesZero()
{
    QCOMPARE(ToDateTimeValue(QDateTime()), 0.0);
    QCOMPARE(ToDateTimeValue(QDate()), 0.0);
}

void DateTimeValueTest::nowComesFromTheClock()
{
    platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 0)));
    // Now reads the manual clock while that clock exists, so a 60,000 ms advance adds exactly
    // OneMinute to the value.
    QCOMPARE(Now(), 45342.0 + 13.0 / 24.0);
    clock.advanceMs(60'000);
    QCOMPARE(Now(), 45342.0 + 13.0 / 24.0 + OneMinute);
}

QTEST_GUILESS_MAIN(DateTimeValueTest)
#include "tst_datetimevalue.moc"
