#pragma once

#include "common/DateTimeValue.h"

#include <QString>

// Numbers and dates as the program shows, stores and reads them.
//   date text        "dd.mm.yyyy"; the empty date text is "  .  .    "
//   date-time text   "dd.mm.yyyy hh:nn:ss"
//   number text      a date-time value as a decimal number, at most 15 significant digits,
//                    with the user's decimal separator (how moments are stored in files)
// Positions inside texts are 1-based.

inline const QString EmptyDateText = QStringLiteral("  .  .    ");

// The decimal separator of the user's regional settings; "." when it cannot be read.
QChar SystemDecimalSeparator();

// Replaces exactly NowDefault by the current moment; any other value, 0 included, stays.
void NowIfDefault(TDateTime& value);

QString DateText(TDateTime value = NowDefault);
QString DateTimeText(TDateTime value = NowDefault);

// 1 = Monday ... 7 = Sunday.
int WeekdayNumber(TDateTime value = NowDefault);

// The weekday names: kind 1 "пн", 2 "Пн", 3 "понедельник", 4 "Понедельник"; weekday 1 to 7.
const QString& WeekdayNames(int kind, int weekday);

// Kind 0: the weekday number as text; kinds 1 to 4: WeekdayNames; a kind above 4 counts as 4.
QString WeekdayText(TDateTime value = NowDefault, quint8 kind = 0);

// Position of the first occurrence of sub at or after start (below 1 counts as 1); 0 when none.
int PosFrom(int start, QStringView sub, QStringView text);

// Drops every character not in allowed, every "-" but a leading one, every decimal separator
// but the first, and a separator at either end; "" and "-" become "0".
QString CleanNumberText(QString text, QStringView allowed);

// The longest number text the readers take, counted after cleaning (digits, sign, separator and
// exponent). It leaves room for every double written out in full (309 digits before the
// separator, 324 places after it) and stops a field of absurd length from costing time and
// memory everywhere it is read: a longer number is unreadable.
inline constexpr qsizetype MaxNumberTextLength = 1024;

// Tolerant readers: a text without digits reads as 0; an unreadable one (64-bit overflow, more
// than MaxNumberTextLength characters, or for reals an overflow or an odd separator) shows
// ReportConversionError and reads as 0. Both take time in proportion to the text's length.
qint64 TextToInt(const QString& text);
double TextToReal(const QString& text);

// The same readings without a dialog, for the files the program writes itself: an unreadable
// text reads as 0 with ok false; ok is true otherwise, a text without digits included.
qint64 TextToIntQuiet(const QString& text, bool* ok = nullptr);
double TextToRealQuiet(const QString& text, bool* ok = nullptr);

// The explanation shown when a number cannot be read; returns when the user has closed it.
void ReportConversionError(const QString& text, const QString& englishType, const QString& russianType,
                           const QString& reason);

bool TryParseDate(const QString& text, TDateTime& value);
bool TryParseTime(const QString& text, TDateTime& value);
bool IsDateText(const QString& text);
bool IsTimeText(const QString& text);

// Bit 1: the date part is valid; bit 2: the time part is valid. The value is date plus time when
// the result is 3, else 0.
int TryParseDateTime(const QString& text, TDateTime& value);

// The two parts of an editor date-time text, each empty when it holds no digit.
void SplitDateTimeText(const QString& text, QString& datePart, QString& timePart);

// The number text of a date-time value: general format, 15 significant digits, no exponent.
QString NumberText(TDateTime value);

// The number text of an editor date-time text, or "" when it does not parse.
QString DateTimeTextToNumberText(const QString& text);

// The date-time text of a number text; the date part is EmptyDateText when the integer part is 0.
QString NumberTextToDateTimeText(const QString& text);
