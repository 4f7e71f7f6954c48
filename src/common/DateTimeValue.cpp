#include "common/DateTimeValue.h"

#include "platform/Clock.h"

#include <cmath>
#include <optional>

namespace {
constexpr qint64 MsPerDay = 86'400'000;
// The Julian day number of 30.12.1899, day 0 of the program's values.
constexpr qint64 JulianDayOfZero = 2'415'019;
// 01.01.0001 and 31.12.9999.
constexpr qint64 FirstDay = -693'593;
constexpr qint64 LastDay = 2'958'465;

struct DayAndTime {
    qint64 day;
    int msOfDay;
};

std::optional<DayAndTime> takeApart(TDateTime value)
{
    // The bound is checked before any conversion to an integer: NaN fails it as well, and
    // everything that passes fits into 64 bits once counted in milliseconds.
    if (!(std::fabs(value) <= double(LastDay + 1)))
        return std::nullopt;
    const qint64 ms = std::llround(value * double(MsPerDay));
    const qint64 day = ms / MsPerDay;
    if (day < FirstDay || day > LastDay)
        return std::nullopt;
    return DayAndTime{day, int(std::llabs(ms % MsPerDay))};
}
} // namespace

TDateTime Now() { return ToDateTimeValue(platform::currentDateTime()); }

TDateTime ToDateTimeValue(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    const QDateTime local = moment.toLocalTime();
    const TDateTime day = ToDateTimeValue(local.date());
    const TDateTime fraction = local.time().msecsSinceStartOfDay() / double(MsPerDay);
    return day < 0 ? day - fraction : day + fraction;
}

TDateTime ToDateTimeValue(const QDate& date)
{
    return date.isValid() ? double(date.toJulianDay() - JulianDayOfZero) : 0;
}

QDateTime ToQDateTime(TDateTime value)
{
    const QDate date = DateOf(value);
    return date.isValid() ? QDateTime(date, TimeOf(value)) : QDateTime();
}

QDate DateOf(TDateTime value)
{
    const auto parts = takeApart(value);
    return parts ? QDate::fromJulianDay(JulianDayOfZero + parts->day) : QDate();
}

QTime TimeOf(TDateTime value)
{
    const auto parts = takeApart(value);
    return parts ? QTime::fromMSecsSinceStartOfDay(parts->msOfDay) : QTime();
}
