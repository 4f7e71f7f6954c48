/*
 * Converts between text and numbers, dates and times. Integer and real parsing first filter the
 * text down to allowed characters, then read it without depending on the process locale. The loud
 * variants show a message box on failure, while the quiet ones report through ok. Dates are read
 * as day.month.year and times as h:m:s into TDateTime values, with the time as a fraction of a
 * day. NumberText writes such a value as plain fixed-point text with the system's decimal
 * separator. The public functions that take a value treat NowDefault as a request for the current
 * time, but the internal formatters do not.
 */
#include "common/NumbersAndDates.h"

#include "common/ProgramIdentity.h"
#include "platform/RegionalSettings.h"
#include "platform/StandardMessageBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {
// These are the character sets given to CleanNumberText. Reals accept both separators, while
// integers accept only digits and the minus sign.
const QString RealCharacters = QStringLiteral("0123456789-.,");
const QString IntegerCharacters = QStringLiteral("0123456789-");

// Characters from..to of a text, both 1-based and included.
QString charactersBetween(const QString& text, int from, int to) { return text.mid(from - 1, to - from + 1); }

// Date and time fields are held in 16 bits, unsigned: "-1" wraps round to 65535 and is out of
// range, as a year of 65537 becomes 1.
quint16 low16(qint64 number) { return static_cast<quint16>(number); }

// Only ASCII digits count. This tells a date or time part that is mere punctuation apart from a
// real one.
bool hasDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// The position of the space that ends the date in an editor date-time text; 0 when there is none.
// The search starts two characters before the first colon, so hours may have one or two digits.
int dateEnd(const QString& text)
{
    // PosFrom is 1-based, so k starts two places before the colon; with no colon it is -2 and the
    // loop never runs. In "01.02.2020 9:05:00" the colon is at 13, so k starts at 11, which is the
    // space, and 11 is returned.
    int k = PosFrom(1, u":", text) - 2;
    while (k > 0 && text.at(k - 1) != QLatin1Char(' '))
        --k;
    return k > 0 ? k : 0;
}

// Formatting goes without the "now" default: a computed value that happens to equal it is still
// a date, not a request for the clock.
QString dateTextOf(TDateTime value)
{
    // A value that DateOf cannot turn into a valid date is shown as EmptyDateText.
    const QDate date = DateOf(value);
    if (!date.isValid())
        return EmptyDateText;
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

QString timeTextOf(TDateTime value)
{
    const QTime time = TimeOf(value);
    // A time that cannot be formed is shown as midnight.
    if (!time.isValid())
        return QStringLiteral("00:00:00");
    return QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

// Whether a number that std::from_chars found out of range is too close to zero rather than too
// large: its decimal magnitude decides, and the two cases lie hundreds of places apart.
bool belowSmallestDouble(std::string_view number)
{
    if (number.starts_with('-'))
        number.remove_prefix(1);
    // readReal lets only an upper-case "E" through, so that is the only exponent mark looked for.
    const auto exponentMark = number.find('E');
    long exponent = 0;
    if (exponentMark != std::string_view::npos) {
        std::string_view digits = number.substr(exponentMark + 1);
        const bool negative = digits.starts_with('-');
        if (negative)
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
        if (negative)
            exponent = -exponent;
    }
    const std::string_view mantissa = number.substr(0, exponentMark);
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    // Magnitude is the count of whole digits after leading zeros, so "123.4" gives 3. With no
    // nonzero whole digit it is minus the count of zeros after the point, so "0.004" gives -2.
    const auto firstWholeDigit = whole.find_first_not_of('0');
    long magnitude = 0;
    if (firstWholeDigit != std::string_view::npos) {
        magnitude = long(whole.size() - firstWholeDigit);
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        magnitude = -long(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    // "5E-400" gives 1 + -400, which is below zero, so it reads as 0. "5E400" gives 401, so it is
    // rejected as too large.
    return magnitude + exponent <= 0;
}

// Reads a cleaned number text: digits, a leading "-", the given separator and an exponent after
// "E". Nothing else is accepted, and the reading does not depend on the process's locale.
std::optional<double> readReal(const QString& text, QChar separator)
{
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    for (QChar c : text) {
        // The separator becomes ".", the only one from_chars reads. Any character other than
        // digits, "-" and "E" rejects the whole text.
        if (c == separator)
            ascii += '.';
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                 c == QLatin1Char('E'))
            ascii += char(c.unicode());
        else
            return std::nullopt;
    }
    double value = 0;
    const char* end = ascii.data() + ascii.size();
    // The general format accepts both the plain and the exponent form, with no locale involved.
    const auto [stop, error] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    // Characters that from_chars left unread, such as a second "-" or a bare "E" at the end, make
    // the text invalid rather than being ignored.
    if (stop != end)
        return std::nullopt;
    // Out of range splits two ways: a value too close to zero reads as 0, and one too large fails.
    if (error == std::errc::result_out_of_range)
        return belowSmallestDouble(ascii) ? std::optional<double>(0.0) : std::nullopt;
    if (error != std::errc())
        return std::nullopt;
    return value;
}
} // namespace

QChar SystemDecimalSeparator() { return platform::decimalSeparator(); }

void NowIfDefault(TDateTime& value)
{
    // The comparison is exact, so only the sentinel itself asks for the clock; a computed value is
    // never replaced.
    if (value == NowDefault)
        value = Now();
}

QString DateText(TDateTime value)
{
    NowIfDefault(value);
    return dateTextOf(value);
}

QString DateTimeText(TDateTime value)
{
    NowIfDefault(value);
    return dateTextOf(value) + QLatin1Char(' ') + timeTextOf(value);
}

int WeekdayNumber(TDateTime value)
{
    NowIfDefault(value);
    const QDate date = DateOf(value);
    // A value without a calendar date counts as day 0, a Saturday.
    return date.isValid() ? date.dayOfWeek() : DateOf(0).dayOfWeek();
}

const QString& WeekdayNames(int kind, int weekday)
{
    static const QString names[4][7] = {
        {QStringLiteral("пн"), QStringLiteral("вт"), QStringLiteral("ср"), QStringLiteral("чт"),
         QStringLiteral("пт"), QStringLiteral("сб"), QStringLiteral("вс")},
        {QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт"),
         QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")},
        {QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
         QStringLiteral("четверг"), QStringLiteral("пятница"), QStringLiteral("суббота"),
         QStringLiteral("воскресенье")},
        {QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
         QStringLiteral("Четверг"), QStringLiteral("Пятница"), QStringLiteral("Суббота"),
         QStringLiteral("Воскресенье")},
    };
    static const QString none;
    // Kinds run from 1 to 4: short lower-case, short capitalised, full lower-case and full
    // capitalised. Weekdays run from Monday as 1 to Sunday as 7, as QDate::dayOfWeek gives them.
    // Anything else returns a static empty string, so the returned reference always stays valid.
    if (kind < 1 || kind > 4 || weekday < 1 || weekday > 7)
        return none;
    return names[kind - 1][weekday - 1];
}

QString WeekdayText(TDateTime value, quint8 kind)
{
    NowIfDefault(value);
    const int weekday = WeekdayNumber(value);
    if (kind == 0)
        return QString::number(weekday);
    // Kind 0 gives the weekday's number, and kinds above 4 give the capitalised full name.
    return WeekdayNames(std::min<int>(kind, 4), weekday);
}

int PosFrom(int start, QStringView sub, QStringView text)
{
    // An empty search string counts as not found.
    if (sub.isEmpty())
        return 0;
    // start is 1-based, and values below 1 search from the beginning. The result is 1-based, with
    // 0 for not found: PosFrom(3, "a", "banana") searches from index 2, finds index 3 and returns
    // 4.
    const qsizetype from = qsizetype(std::max(start, 1)) - 1;
    if (from >= text.size())
        return 0;
    const qsizetype found = text.indexOf(sub, from);
    return found < 0 ? 0 : int(found + 1);
}

QString CleanNumberText(QString text, QStringView allowed)
{
    QChar separator = SystemDecimalSeparator();
    // A system separator other than "," or "." is treated as "," while cleaning.
    if (separator != QLatin1Char(',') && separator != QLatin1Char('.'))
        separator = QLatin1Char(',');

    // One pass instead of deleting in place: a field may be long, and each deletion would move
    // the rest of it. A character is kept when it is allowed, a "-" only in the first place and
    // a separator only the first time.
    QString cleaned;
    cleaned.reserve(text.size());
    bool separatorSeen = false;
    for (const QChar c : std::as_const(text)) {
        if (!allowed.contains(c))
            continue;
        if (c == QLatin1Char('-') && !cleaned.isEmpty())
            continue;
        if (c == separator) {
            if (separatorSeen)
                continue;
            separatorSeen = true;
        }
        cleaned.append(c);
    }

    // A separator at the very start, after a minus if there is one, or at the very end is removed.
    // So "5," gives "5", and a lone "," ends up empty.
    if (separatorSeen) {
        if (cleaned.startsWith(QLatin1Char('-')) && cleaned.size() > 1 && cleaned.at(1) == separator)
            cleaned.remove(1, 1);
        else if (cleaned.startsWith(separator))
            cleaned.remove(0, 1);
        if (cleaned.endsWith(separator))
            cleaned.chop(1);
    }

    // When nothing usable is left, the result is "0", so a text with no digits reads as zero
    // rather than failing: "abc" gives "0".
    if (cleaned.isEmpty() || cleaned == QLatin1String("-"))
        return QStringLiteral("0");
    return cleaned;
}

namespace {
// A number too long to read is shown by its ends: the whole of it would not fit any window.
QString shownNumber(const QString& cleaned)
{
    // Texts of up to 81 characters are shown whole. Longer ones keep 40 characters at each end,
    // around an ellipsis.
    constexpr qsizetype shownEnd = 40;
    if (cleaned.size() <= 2 * shownEnd + 1)
        return cleaned;
    return cleaned.left(shownEnd) + QChar(0x2026) + cleaned.right(shownEnd);
}

struct IntReading {
    QString cleaned;
    qint64 value = 0;
    bool ok = false;
};

IntReading readInt(const QString& text)
{
    IntReading reading;
    reading.cleaned = CleanNumberText(text, IntegerCharacters);
    // A text longer than MaxNumberTextLength is not read and fails. toLongLong also fails outside
    // the qint64 range. A failed value is forced to 0.
    if (reading.cleaned.size() <= MaxNumberTextLength)
        reading.value = reading.cleaned.toLongLong(&reading.ok, 10);
    if (!reading.ok)
        reading.value = 0;
    return reading;
}

struct RealReading {
    QString cleaned;
    QChar separator;
    double value = 0;
    bool ok = false;
};

RealReading readRealText(const QString& text)
{
    RealReading reading;
    reading.separator = SystemDecimalSeparator();
    QString s = text;
    // Both "," and "." become the system separator, so either one works as the decimal point:
    // "3.5" and "3,5" read alike.
    if (reading.separator == QLatin1Char(',') || reading.separator == QLatin1Char('.')) {
        s.replace(QLatin1Char(','), reading.separator);
        s.replace(QLatin1Char('.'), reading.separator);
    }

    // A lower-case "e" is looked for first, then an upper-case one. The mantissa is cleaned as a
    // real and the exponent as an integer, then they are joined with "E" as readReal expects. With
    // "," as separator, "1,5e-3x" becomes "1,5E-3".
    qsizetype mark = s.indexOf(QLatin1Char('e'));
    if (mark < 0)
        mark = s.indexOf(QLatin1Char('E'));
    // A mark in the first place has no mantissa before it and is dropped with the other letters.
    if (mark >= 1)
        s = CleanNumberText(s.left(mark), RealCharacters) + QLatin1Char('E') +
            CleanNumberText(s.mid(mark + 1), IntegerCharacters);
    else
        s = CleanNumberText(s, RealCharacters);
    reading.cleaned = s;

    // A text that is too long fails without being read. A text readReal rejects also fails, with
    // its value left at 0.
    if (s.size() <= MaxNumberTextLength) {
        if (const auto value = readReal(s, reading.separator)) {
            reading.value = *value;
            reading.ok = true;
        }
    }
    return reading;
}
} // namespace

qint64 TextToInt(const QString& text)
{
    const IntReading reading = readInt(text);
    if (reading.ok)
        return reading.value;
    // The message shows the cleaned text, shortened by shownNumber, rather than what was typed.
    ReportConversionError(
        shownNumber(reading.cleaned), QStringLiteral("integer"), QStringLiteral("целое"),
        QStringLiteral("Неверно настроен формат отображения чисел. Попробуйте его отобразить "
                       "правильно: удалите посторонние символы, оставьте только цифры от 0 "
                       "до 9 и знак '-'."));
    return 0;
}

double TextToReal(const QString& text)
{
    const RealReading reading = readRealText(text);
    if (reading.ok)
        return reading.value;
    ReportConversionError(shownNumber(reading.cleaned), QStringLiteral("floating point"),
                          QStringLiteral("дробное десятичное"),
                          QStringLiteral("Разделитель целой и дробной части, настроенный Вашей операционной "
                                         "системой - '%1'. Попробуйте его заменить на ',' или '.'.")
                              .arg(reading.separator));
    return 0;
}

qint64 TextToIntQuiet(const QString& text, bool* ok)
{
    const IntReading reading = readInt(text);
    if (ok)
        *ok = reading.ok;
    return reading.value;
}

double TextToRealQuiet(const QString& text, bool* ok)
{
    const RealReading reading = readRealText(text);
    // The ok flag is set even when the reading failed; the value returned is then 0.
    if (ok)
        *ok = reading.ok;
    return reading.ok ? reading.value : 0;
}

void ReportConversionError(const QString& text, const QString& englishType, const QString& russianType,
                           const QString& reason)
{
    // %2 appears twice in the template, and both places take the shown number.
    const QString message =
        QStringLiteral(
            "Программа \"%1\" выдала ошибку:\r\n'%2' is not a valid %3 value.\r\n\r\nПеревод ошибки:\r\nНе "
            "могу "
            "перевести '%2' в %4 число.\r\n\r\nВозможные причины:\r\n- %5\r\n- Вы ввели слишком длинное "
            "число. "
            "Попробуйте его сократить в разумных пределах.\r\n- Ваша операционная система работает не "
            "по-русски. Попробуйте установить операционную систему, которая понимает русский язык.\r\n- Ваш "
            "процессор перегрелся. Попробуйте на некоторое время выключить компьютер для "
            "охлаждения.\r\n\r\nС "
            "уважением, %6!")
            .arg(ProgramTitle(), text, englishType, russianType, reason, AuthorName());
    platform::showStandardError(ProgramTitle(), message);
}

bool TryParseDate(const QString& text, TDateTime& value)
{
    value = 0;
    // Both dots are found by 1-based position. The day needs at least one character before the
    // first dot, and the second dot must be at position 4 or later: "1.2.2020" passes with 2 and
    // 4.
    const int p1 = PosFrom(1, u".", text);
    const int p2 = PosFrom(p1 + 1, u".", text);
    if (p1 < 2 || p2 < 4)
        return false;
    // Each part goes through TextToInt, so stray characters are dropped and a part with no digits
    // reads as 0, which the date check then rejects. A part too long or too large to read raises
    // the conversion message box.
    const int day = low16(TextToInt(charactersBetween(text, 1, p1 - 1)));
    const int month = low16(TextToInt(charactersBetween(text, p1 + 1, p2 - 1)));
    const int year = low16(TextToInt(text.mid(p2)));
    // low16 wraps negative and very large numbers. The year must then be between 1 and 9999, and
    // the day, month and year must form a real date.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    value = ToDateTimeValue(QDate(year, month, day));
    return true;
}

bool TryParseTime(const QString& text, TDateTime& value)
{
    value = 0;
    const int c1 = PosFrom(1, u":", text);
    const int c2 = PosFrom(c1 + 1, u":", text);
    if (c1 < 2 || c2 < 4)
        return false;
    const int hours = low16(TextToInt(charactersBetween(text, 1, c1 - 1)));
    const int minutes = low16(TextToInt(charactersBetween(text, c1 + 1, c2 - 1)));
    // Seconds take at most the two characters after the second colon, so anything after them is
    // ignored.
    const int seconds = low16(TextToInt(text.mid(c2, 2)));
    // Unsigned wrapping lifts negative numbers far above these limits, so only the upper bounds
    // need checking.
    if (hours > 23 || minutes > 59 || seconds > 59)
        return false;
    // The time becomes a fraction of a day: 12:00:00 gives 43200 / 86400 = 0.5.
    value = (hours * 3600 + minutes * 60 + seconds) / 86400.0;
    return true;
}

bool IsDateText(const QString& text)
{
    TDateTime value;
    return TryParseDate(text, value);
}

bool IsTimeText(const QString& text)
{
    TDateTime value;
    return TryParseTime(text, value);
}

int TryParseDateTime(const QString& text, TDateTime& value)
{
    // The text is split at the space that dateEnd finds. Without one, the whole text is tried as a
    // date and the time part is empty.
    const int k = dateEnd(text);
    const QString dateText = k > 0 ? text.left(k - 1) : text;
    const QString timeText = k > 0 ? text.mid(k) : QString();
    TDateTime date = 0;
    TDateTime time = 0;
    // 1 means the date parsed and 2 that the time parsed. The value is set only when both did,
    // giving 3.
    const int result = (TryParseDate(dateText, date) ? 1 : 0) + (TryParseTime(timeText, time) ? 2 : 0);
    value = result == 3 ? date + time : 0;
    return result;
}

void SplitDateTimeText(const QString& text, QString& datePart, QString& timePart)
{
    datePart.clear();
    timePart.clear();
    const int k = dateEnd(text);
    if (k == 0)
        return;
    // A part with no digit at all is left empty.
    if (const QString date = text.left(k - 1); hasDigit(date))
        datePart = date;
    if (const QString time = text.mid(k); hasDigit(time))
        timePart = time;
}

QString NumberText(TDateTime value)
{
    // NaN, the infinities and zero all give "0".
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded, as "-d.dddddddddddddde+xxx"; the fixed-point text
    // is laid out from them by hand, so no size of the value brings an exponent into the file.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    std::string_view scientific(buffer, size_t(written - buffer));
    const bool negative = scientific.starts_with('-');
    if (negative)
        scientific.remove_prefix(1);
    const auto mark = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, mark))
        if (c != '.')
            digits += c;
    // Trailing zeros of the 15 digits are dropped: 2.5 is written "2.50000000000000e+00", which
    // leaves the digits "25".
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    std::string_view exponentText = scientific.substr(mark + 1);
    const bool negativeExponent = exponentText.starts_with('-');
    // to_chars always writes a sign after "e", so one character is skipped in either case.
    exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (negativeExponent)
        exponent = -exponent;

    std::string whole;
    std::string fraction;
    // The whole part takes exponent + 1 digits, padded with zeros when there are too few. Exponent
    // 4 with "125" gives "12500", and exponent 0 with "25" splits into "2" and "5".
    if (exponent >= 0) {
        const size_t wholeLength = size_t(exponent) + 1;
        if (digits.size() <= wholeLength) {
            whole = digits + std::string(wholeLength - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeLength);
            fraction = digits.substr(wholeLength);
        }
    } else {
        whole = "0";
        // A negative exponent puts -exponent - 1 zeros after "0": 0.005 is 5e-3, which gives "0"
        // and "005".
        fraction = std::string(size_t(-exponent - 1), '0') + digits;
    }

    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (!fraction.empty()) {
        // The system's separator is used, so the text reads back through TextToReal on the same
        // system.
        text += SystemDecimalSeparator();
        text += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    return text;
}

QString DateTimeTextToNumberText(const QString& text)
{
    QString datePart;
    QString timePart;
    SplitDateTimeText(text, datePart, timePart);
    TDateTime value = 0;
    // A text without a date is converted when its time alone parses. With a date present, both
    // parts must parse. Anything else gives an empty string.
    if (datePart.isEmpty())
        return TryParseTime(timePart, value) ? NumberText(value) : QString();
    return TryParseDateTime(text, value) == 3 ? NumberText(value) : QString();
}

QString NumberTextToDateTimeText(const QString& text)
{
    const double value = TextToReal(text);
    // The date and the time are taken from one value rounded to the millisecond, so a time a
    // hair below midnight shows as 00:00:00 of the next day, not of its own.
    const QDate date = DateOf(value);
    // Day 0 is shown as the empty date, so a value below one day comes out as a time only.
    const QString datePart = date.isValid() && date != DateOf(0) ? dateTextOf(value) : EmptyDateText;
    return datePart + QLatin1Char(' ') + timeTextOf(value);
}
