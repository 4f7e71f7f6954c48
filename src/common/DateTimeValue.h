#pragma once

#include <QDateTime>

// The program's date-time value: days since 30.12.1899 00:00 local time. The integer part is the
// date, the fraction the time of day (0.5 is 12:00:00). 0 is what the parsers give on failure.
// Below 0 the time still counts forward from the start of the day: -1.25 is 29.12.1899 06:00.
// This module is the only place that turns such values into calendar dates and back.
//
// A value is taken apart after rounding it to whole milliseconds, so a value a hair below
// midnight belongs to the next day. Only the years 1 to 9999 have a calendar date: NaN, the
// infinities and values outside those years give an invalid QDate, QTime or QDateTime.
using TDateTime = double;

// Routines that take a date-time value use this as their default: it stands for "now".
inline constexpr TDateTime NowDefault = -693594;

// The current moment, from the platform clock.
TDateTime Now();

// Invalid dates and moments give 0.
TDateTime ToDateTimeValue(const QDateTime& moment);
TDateTime ToDateTimeValue(const QDate& date);

// The local moment of a value, built from its date and time of day.
QDateTime ToQDateTime(TDateTime value);

// The date of a value (its integer part, truncated toward zero) as a calendar date.
QDate DateOf(TDateTime value);

// The time of day of a value (its fraction, without sign), to the millisecond.
QTime TimeOf(TDateTime value);

// One second, one minute as fractions of a day.
inline constexpr TDateTime OneSecond = 1.0 / 86400.0;
inline constexpr TDateTime OneMinute = 1.0 / 1440.0;
