/*
 * Drives the number and date helpers through Qt Test data tables: cleaning and reading numeric
 * text with either decimal separator, parsing and splitting date and time masks, writing stored
 * moments as 15-digit text and reading them back, and naming weekdays. Every test row runs between
 * init and cleanup. These route each error message the helpers raise into captions_ and reports_,
 * and pin the regional decimal separator to a comma. A row can therefore count its messages
 * exactly, and its outcome does not hang on the machine's settings. Rows that need another
 * separator or a known current moment set it themselves, through overrideDecimalSeparator or a
 * ManualClock, before calling the helper.
 */
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "platform/Clock.h"
#include "platform/RegionalSettings.h"
#include "platform/StandardMessageBox.h"

#include <QtTest>

#include <limits>

namespace {
// Characters a real number may keep after cleaning. Both separators are listed, so either one
// survives as the decimal mark.
const QString RealCharacters = QStringLiteral("0123456789-.,");
// Integer cleaning lists no separator, so any point or comma is dropped and '12,5' becomes '125'.
const QString IntegerCharacters = QStringLiteral("0123456789-");
// The blank date mask followed by midnight: the text expected whenever a value has no calendar
// date to show.
const QString NoDate = QStringLiteral("  .  .     00:00:00");
// Each separator-sensitive table adds its rows once per entry, so every case is checked under a
// comma and under a point.
const QList<QChar> BothSeparators = {QLatin1Char(','), QLatin1Char('.')};

// Rows are written with a comma. This swaps each comma for the separator in force, so '1,23'
// becomes '1.23' under a point.
QString withSeparator(QString text, QChar separator) { return text.replace(QLatin1Char(','), separator); }
} // namespace

// Qt Test fixture. Each slot with a _data twin runs once per row of that table, and QFETCH pulls
// the row's cells into locals of the named types.
class NumbersAndDatesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test row: it empties the collected messages, catches each standard error
    // message instead of showing it, and forces ',' as the decimal separator.
    void init();
    // Runs after every row. It passes nullptr as the handler and clears the separator override set
    // in init.
    void cleanup();

    void cleanNumberText_data();
    void cleanNumberText();
    void textToReal_data();
    void textToReal();
    void textToInt_data();
    void textToInt();
    void conversionMessage();
    void quietAndLoudReadersAgree_data();
    void quietAndLoudReadersAgree();
    void realMessageNamesTheSeparator();

    void tryParseDate_data();
    void tryParseDate();
    void overlongDateFieldIsReportedOnce();
    void tryParseTime_data();
    void tryParseTime();
    void tryParseDateTime_data();
    void tryParseDateTime();
    void splitDateTimeText_data();
    void splitDateTimeText();

    void numberText_data();
    void numberText();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
    void storedSecondsSurvive_data();
    void storedSecondsSurvive();
    void dateTimeTextToNumberText_data();
    void dateTimeTextToNumberText();
    void numberTextToDateTimeText_data();
    void numberTextToDateTimeText();

    void weekdays_data();
    void weekdays();
    void weekdayTextKinds_data();
    void weekdayTextKinds();
    void formattingWithoutCalendarDate_data();
    void formattingWithoutCalendarDate();
    void defaultMeansNow();
    void posFrom_data();
    void posFrom();

private:
    // Caption of each error message raised during the current row, in order.
    QStringList captions_;
    // Text of each error message. Rows compare its size with the number of failures they expect.
    QStringList reports_;
};

void NumbersAndDatesTest::init()
{
    captions_.clear();
    reports_.clear();
    // The handler only records. A test that expects no failure checks that reports_ stays empty.
    platform::setStandardErrorHandler([this](const QString& caption, const QString& text) {
        captions_ << caption;
        reports_ << text;
    });
    // A comma by default, so tests that never set a separator read and write numbers the same way
    // on any machine.
    platform::overrideDecimalSeparator(QLatin1Char(','));
}

void NumbersAndDatesTest::cleanup()
{
    platform::setStandardErrorHandler(nullptr);
    platform::overrideDecimalSeparator(std::nullopt);
}

void NumbersAndDatesTest::cleanNumberText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("expected");

    for (QChar sep : BothSeparators) {
        // Appending the separator character to the row name keeps names unique across the two
        // passes, for example 'empty ,' and 'empty .'.
        const auto row = [sep](const char* name) -> QTestData& {
            return QTest::addRow("%s %c", name, sep.toLatin1());
        };
        const auto s = [sep](const char* text) { return withSeparator(QString::fromUtf8(text), sep); };
        // Spaces and letters are dropped, and the kept separator is written as the one in force:
        // '12 345,6 руб' gives '12345.6' under a point.
        row("stray characters") << sep << s("12 345,6 руб") << RealCharacters << s("12345,6");
        // Text that leaves no digits cleans to '0', not to an empty string; the lone minus and
        // lone separator rows show the same.
        row("empty") << sep << QString() << RealCharacters << QStringLiteral("0");
        row("lone minus") << sep << QStringLiteral("-") << RealCharacters << QStringLiteral("0");
        // Only a leading minus is kept. The second one in '--5' and the trailing one in '5-' are
        // dropped.
        row("double minus") << sep << QStringLiteral("--5") << RealCharacters << QStringLiteral("-5");
        row("trailing minus") << sep << QStringLiteral("5-") << RealCharacters << QStringLiteral("5");
        // A separator with no digit before it or after it is dropped rather than padded with a
        // zero.
        row("leading separator") << sep << s(",5") << RealCharacters << QStringLiteral("5");
        row("trailing separator") << sep << s("5,") << RealCharacters << QStringLiteral("5");
        row("minus and separator") << sep << s("-,5") << RealCharacters << QStringLiteral("-5");
        row("lone separator") << sep << s(",") << RealCharacters << QStringLiteral("0");
        // Only the first separator counts: '1,2,3' keeps the mark after 1 and loses the second
        // one, giving '1,23'.
        row("second separator") << sep << s("1,2,3") << RealCharacters << s("1,23");
        row("integer drops separators") << sep << s("12,5") << IntegerCharacters << QStringLiteral("125");
        // Cleaning does not parse, so leading zeros survive here; they are lost only when the text
        // is read as a number.
        row("leading zeros stay") << sep << QStringLiteral("-0012") << IntegerCharacters
                                  << QStringLiteral("-0012");
    }
    // With a regional separator that is neither a point nor a comma, the cleaned text still uses a
    // comma.
    QTest::newRow("odd regional separator works as comma")
        << QChar(u'#') << QStringLiteral("1,2,3") << RealCharacters << QStringLiteral("1,23");
}

void NumbersAndDatesTest::cleanNumberText()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, allowed);
    QFETCH(QString, expected);

    // Set after init, so the row's separator replaces the comma installed there.
    platform::overrideDecimalSeparator(separator);
    QCOMPARE(CleanNumberText(text, allowed), expected);
}

void NumbersAndDatesTest::textToReal_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("reports");

    // A 1 followed by 400 zeros is past the double range without any exponent, and '0,' plus 400
    // zeros plus 1 is below it.
    const QString manyZeros(400, QLatin1Char('0'));
    for (QChar sep : BothSeparators) {
        const auto row = [sep](const char* name) -> QTestData& {
            return QTest::addRow("%s %c", name, sep.toLatin1());
        };
        // Either separator is read as the decimal mark, whatever the regional one is.
        row("point") << sep << QStringLiteral("1.5") << 1.5 << 0;
        row("comma") << sep << QStringLiteral("1,5") << 1.5 << 0;
        row("stray characters") << sep << QStringLiteral(" 1,5 р.") << 1.5 << 0;
        row("thousands by space") << sep << QStringLiteral("12 345,6") << 12345.6 << 0;
        row("negative") << sep << QStringLiteral("-0.25") << -0.25 << 0;
        // The exponent letter may be either case: '1,5e2' reads as 150 and '1,5E-2' as 0.015.
        row("exponent") << sep << QStringLiteral("1,5e2") << 150.0 << 0;
        row("negative exponent") << sep << QStringLiteral("1,5E-2") << 0.015 << 0;
        // A mark with no digits after it adds nothing, so '2E' is 2. A mark with no digits before
        // it is skipped, so 'e5' is 5.
        row("empty exponent") << sep << QStringLiteral("2E") << 2.0 << 0;
        row("mark first") << sep << QStringLiteral("e5") << 5.0 << 0;
        // As in cleaning, only the first separator counts, so '1.2,3' is 1.23.
        row("second separator") << sep << QStringLiteral("1.2,3") << 1.23 << 0;
        row("no digits") << sep << QStringLiteral("abc") << 0.0 << 0;
        row("empty") << sep << QString() << 0.0 << 0;
        // A stored moment, day 45342 at 13:00, must read back to the same double that NumberText
        // writes for it.
        row("stored moment") << sep << QStringLiteral("45342,5416666667") << 45342.5416666667 << 0;
        // Too large for a double: the result is 0 and exactly one error message is raised.
        row("overflow") << sep << QStringLiteral("1e999") << 0.0 << 1;
        row("negative overflow") << sep << QStringLiteral("-1E999") << 0.0 << 1;
        row("overflow without exponent") << sep << QStringLiteral("1") + manyZeros << 0.0 << 1;
        // An exponent too long for any integer is still treated as an overflow, giving 0 and one
        // message.
        row("huge exponent") << sep << QStringLiteral("1e99999999999999999999999") << 0.0 << 1;
        // A value too small for a double reads as 0 with no message. Only overflow counts as a
        // failure.
        row("underflow") << sep << QStringLiteral("1e-999") << 0.0 << 0;
        row("underflow without exponent")
            << sep << QStringLiteral("0,") + manyZeros + QStringLiteral("1") << 0.0 << 0;
        // The 400 zeros and the e-300 offset each other: 10 to the 400 times 10 to the -300 is
        // 1e100, so a long mantissa alone does not trigger overflow.
        row("long mantissa, small exponent")
            << sep << QStringLiteral("1") + manyZeros + QStringLiteral("e-300") << 1e100 << 0;
        // Subnormal values are kept rather than flushed to 0.
        row("subnormal") << sep << QStringLiteral("1e-310") << 1e-310 << 0;
    }
    QTest::newRow("odd separator, whole number") << QChar(u'#') << QStringLiteral("15") << 15.0 << 0;
    // Under '#', the cleaned text '1,5' cannot be converted, so the call returns 0 with one
    // message. '15' has no separator and reads normally.
    QTest::newRow("odd separator, fraction") << QChar(u'#') << QStringLiteral("1,5") << 0.0 << 1;
}

void NumbersAndDatesTest::textToReal()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(int, reports);

    platform::overrideDecimalSeparator(separator);
    // Compared exactly, so each row's expected double must be the very value the conversion
    // yields.
    QCOMPARE(TextToReal(text), expected);
    // Counts only the messages raised during this row, since init emptied the list.
    QCOMPARE(reports_.size(), reports);
}

void NumbersAndDatesTest::textToInt_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<int>("reports");

    for (QChar sep : BothSeparators) {
        const auto row = [sep](const char* name) -> QTestData& {
            return QTest::addRow("%s %c", name, sep.toLatin1());
        };
        // Both separators are dropped before reading, so '12.5' and '12,5' both give 125.
        row("separator dropped") << sep << QStringLiteral("12.5") << qint64(125) << 0;
        row("other separator dropped") << sep << QStringLiteral("12,5") << qint64(125) << 0;
        row("no digits") << sep << QStringLiteral("abc") << qint64(0) << 0;
        // Leading zeros kept by cleaning are lost in the value: '-0012' is -12.
        row("leading zeros") << sep << QStringLiteral("-0012") << qint64(-12) << 0;
        row("stray characters") << sep << QStringLiteral(" 1 000 шт.") << qint64(1000) << 0;
        // The full qint64 range reads without a message. One past the top gives 0 and one message.
        row("largest") << sep << QStringLiteral("9223372036854775807") << std::numeric_limits<qint64>::max()
                       << 0;
        row("smallest") << sep << QStringLiteral("-9223372036854775808") << std::numeric_limits<qint64>::min()
                        << 0;
        row("one past largest") << sep << QStringLiteral("9223372036854775808") << qint64(0) << 1;
        // The same 25 digits feed conversionMessage, which checks the wording of that one message.
        row("25 digits") << sep << QStringLiteral("1234567890123456789012345") << qint64(0) << 1;
    }
}

void NumbersAndDatesTest::textToInt()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QFETCH(int, reports);

    platform::overrideDecimalSeparator(separator);
    QCOMPARE(TextToInt(text), expected);
    QCOMPARE(reports_.size(), reports);
}

void NumbersAndDatesTest::quietAndLoudReadersAgree_data()
{
    // Each row gives what the quiet readers return along with their success flags. The loud
    // readers must return the same values and raise one message for each false flag.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("intValue");
    QTest::addColumn<bool>("intOk");
    QTest::addColumn<double>("realValue");
    QTest::addColumn<bool>("realOk");

    // A million-character text shows that the cleaned length, not the raw length, decides a
    // failure. Long runs of letters, separators or minus signs still clean down to a short number.
    const QString million(1000000, u'1');
    // MaxNumberTextLength - 1 zeros plus one digit is the longest cleaned text still read. One
    // more character makes both readers fail.
    const QString zeros(MaxNumberTextLength - 1, u'0');
    QTest::newRow("number") << "12,5" << qint64(125) << true << 12.5 << true;
    // Text with no digits is not a failure: both readers return 0 with the flag set true.
    QTest::newRow("no digits") << "abc" << qint64(0) << true << 0.0 << true;
    // The integer reader drops the letter e and reads the digits '1999', while the real reader
    // sees an exponent and overflows.
    QTest::newRow("overflow") << "1e999" << qint64(1999) << true << 0.0 << false;
    // Twenty nines overflow qint64 but fit in a double, so the two flags differ.
    QTest::newRow("64-bit overflow") << "99999999999999999999" << qint64(0) << false << 1e20 << true;
    // Letters on both sides are dropped, leaving '42'.
    QTest::newRow("a number among a million letters")
        << QString(500000, u'x') + "42" + QString(500000, u'y') << qint64(42) << true << 42.0 << true;
    QTest::newRow("a million separators")
        << "1" + QString(999999, u',') + "5" << qint64(15) << true << 1.5 << true;
    // Only one of the million minus signs is kept.
    QTest::newRow("a million minus signs")
        << QString(1000000, u'-') + "3" << qint64(-3) << true << -3.0 << true;
    QTest::newRow("a million digits") << million << qint64(0) << false << 0.0 << false;
    QTest::newRow("longest number read") << zeros + "7" << qint64(7) << true << 7.0 << true;
    QTest::newRow("one character too long") << zeros + "07" << qint64(0) << false << 0.0 << false;
}

void NumbersAndDatesTest::quietAndLoudReadersAgree()
{
    QFETCH(QString, text);
    QFETCH(qint64, intValue);
    QFETCH(bool, intOk);
    QFETCH(double, realValue);
    QFETCH(bool, realOk);

    // The flag starts opposite to the expected one, so the check proves the reader wrote it.
    bool ok = !intOk;
    QCOMPARE(TextToIntQuiet(text, &ok), intValue);
    QCOMPARE(ok, intOk);
    ok = !realOk;
    QCOMPARE(TextToRealQuiet(text, &ok), realValue);
    QCOMPARE(ok, realOk);
    // The quiet readers never raise a message, even when they fail.
    QCOMPARE(reports_.size(), 0);

    QCOMPARE(TextToInt(text), intValue);
    QCOMPARE(TextToReal(text), realValue);
    // One message per loud failure. For '1e999' only the real reader fails, giving 1.
    QCOMPARE(reports_.size(), int(!intOk) + int(!realOk));
    // An overlong number is shown by its ends, so the message stays readable.
    for (const QString& report : std::as_const(reports_))
        QVERIFY2(report.size() < 2000, qPrintable(QString::number(report.size())));
}

void NumbersAndDatesTest::conversionMessage()
{
    // Cleaning drops the word and the space, so the message quotes only the 25 digits.
    QCOMPARE(TextToInt(QStringLiteral("число 1234567890123456789012345")), qint64(0));

    // Exactly one message was raised, and its caption is the program title.
    QCOMPARE(captions_, QStringList{ProgramTitle()});
    // The message is compared whole: an English line, its Russian translation, a list of possible
    // causes and a signature, with lines joined by CRLF.
    const QString expected =
        QStringLiteral("Программа \"") + ProgramTitle() +
        QStringLiteral("\" выдала ошибку:\r\n"
                       "'1234567890123456789012345' is not a valid integer value.\r\n"
                       "\r\n"
                       "Перевод ошибки:\r\n"
                       "Не могу перевести '1234567890123456789012345' в целое число.\r\n"
                       "\r\n"
                       "Возможные причины:\r\n"
                       "- Неверно настроен формат отображения чисел. Попробуйте его отобразить правильно: "
                       "удалите посторонние символы, оставьте только цифры от 0 до 9 и знак '-'.\r\n"
                       "- Вы ввели слишком длинное число. Попробуйте его сократить в разумных пределах.\r\n"
                       "- Ваша операционная система работает не по-русски. Попробуйте установить "
                       "операционную систему, которая понимает русский язык.\r\n"
                       "- Ваш процессор перегрелся. Попробуйте на некоторое время выключить компьютер для "
                       "охлаждения.\r\n"
                       "\r\n"
                       "С уважением, ") +
        AuthorName() + QStringLiteral("!");
    QCOMPARE(reports_, QStringList{expected});
}

void NumbersAndDatesTest::realMessageNamesTheSeparator()
{
    // '#' is neither a point nor a comma, so the comma in the text cannot be the decimal mark, and
    // the conversion fails.
    platform::overrideDecimalSeparator(QLatin1Char('#'));
    QCOMPARE(TextToReal(QStringLiteral("1,5 р")), 0.0);

    QCOMPARE(reports_.size(), 1);
    const QString& message = reports_.first();
    // The message quotes the cleaned text '1,5' without the trailing letter, and adds a cause
    // naming the regional separator '#'.
    QVERIFY2(message.contains(QStringLiteral("'1,5' is not a valid floating point value.")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Не могу перевести '1,5' в дробное десятичное число.")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\r\n- Разделитель целой и дробной части, настроенный Вашей "
                                             "операционной системой - '#'. Попробуйте его заменить на ',' "
                                             "или '.'.\r\n")),
             qPrintable(message));
}

void NumbersAndDatesTest::tryParseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // invalid when the text is not a date

    // Dates are day.month.year with point separators. A field may be one digit, and a trailing
    // space after the year is accepted.
    QTest::newRow("full") << QStringLiteral("20.02.2024") << QDate(2024, 2, 20);
    QTest::newRow("short fields") << QStringLiteral("1.2.2023") << QDate(2023, 2, 1);
    QTest::newRow("trailing space") << QStringLiteral("01.02.2023 ") << QDate(2023, 2, 1);
    QTest::newRow("leap day") << QStringLiteral("29.02.2024") << QDate(2024, 2, 29);
    // Calendar rules apply, so 29 February passes only in a leap year.
    QTest::newRow("no leap day") << QStringLiteral("29.02.2023") << QDate();
    QTest::newRow("day past month") << QStringLiteral("31.02.2023") << QDate();
    QTest::newRow("month 13") << QStringLiteral("01.13.2023") << QDate();
    QTest::newRow("empty month") << QStringLiteral("1..2023") << QDate();
    QTest::newRow("empty day") << QStringLiteral(".1.2023") << QDate();
    QTest::newRow("one point") << QStringLiteral("01.2023") << QDate();
    QTest::newRow("no year") << QStringLiteral("01.02.") << QDate();
    // Years outside 1 to 9999 fail.
    QTest::newRow("year 0") << QStringLiteral("01.01.0000") << QDate();
    QTest::newRow("year 1") << QStringLiteral("01.01.0001") << QDate(1, 1, 1);
    QTest::newRow("year 9999") << QStringLiteral("31.12.9999") << QDate(9999, 12, 31);
    QTest::newRow("year 10000") << QStringLiteral("01.01.10000") << QDate();
    // '-1' in a field wraps to a large unsigned value rather than being read as negative, so the
    // day is out of range and the date fails.
    QTest::newRow("negative day wraps out of range") << QStringLiteral("-1.01.2023") << QDate();
    // Fields are cut to 16 bits before the range check: 65537 - 65536 = 1, so year 65537 reads as
    // year 1.
    QTest::newRow("year cut to 16 bits") << QStringLiteral("01.01.65537") << QDate(1, 1, 1);
    // The blank input mask has no digits and is not a date.
    QTest::newRow("empty mask") << QStringLiteral("  .  .    ") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void NumbersAndDatesTest::tryParseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    // Starting from 123 proves the parser writes 0 on failure rather than leaving the value alone.
    TDateTime value = 123;
    QCOMPARE(TryParseDate(text, value), expected.isValid());
    QCOMPARE(value, expected.isValid() ? ToDateTimeValue(expected) : 0.0);
    // IsDateText must agree with the parser on every row.
    QCOMPARE(IsDateText(text), expected.isValid());
    // Ordinary bad dates fail without a message.
    QVERIFY(reports_.isEmpty());
}

void NumbersAndDatesTest::overlongDateFieldIsReportedOnce()
{
    TDateTime value = 123;
    // A field too long for a 64-bit integer fails the date and raises exactly one message.
    QVERIFY(!TryParseDate(QStringLiteral("1234567890123456789012345.01.2023"), value));
    QCOMPARE(value, 0.0);
    QCOMPARE(reports_.size(), 1);
}

void NumbersAndDatesTest::tryParseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected"); // invalid when the text is not a time

    // Times are hours:minutes:seconds with colons. Both colons are required, but the seconds field
    // may be empty.
    QTest::newRow("full") << QStringLiteral("13:00:00") << QTime(13, 0);
    QTest::newRow("short fields") << QStringLiteral("1:2:3") << QTime(1, 2, 3);
    QTest::newRow("last second") << QStringLiteral("23:59:59") << QTime(23, 59, 59);
    QTest::newRow("one colon") << QStringLiteral("12:30") << QTime();
    QTest::newRow("no seconds") << QStringLiteral("12:30:") << QTime(12, 30);
    // The seconds field reads at most two characters, so '456' gives 45 seconds and the 6 is
    // ignored.
    QTest::newRow("seconds read two characters") << QStringLiteral("12:30:456") << QTime(12, 30, 45);
    QTest::newRow("hour 24") << QStringLiteral("24:00:00") << QTime();
    QTest::newRow("minute 60") << QStringLiteral("12:60:00") << QTime();
    QTest::newRow("second 60") << QStringLiteral("12:00:60") << QTime();
    // Blank fields read as 0, so the blank time mask is midnight, and an empty minutes field is 0
    // too. An empty hours field fails.
    QTest::newRow("blank fields") << QStringLiteral(" :  :  ") << QTime(0, 0);
    QTest::newRow("empty hours") << QStringLiteral(":30:00") << QTime();
    QTest::newRow("empty minutes read as 0") << QStringLiteral("12::00") << QTime(12, 0);
    QTest::newRow("negative hour wraps out of range") << QStringLiteral("-1:00:00") << QTime();
    // As with dates, 65548 is cut to 16 bits: 65548 - 65536 = 12, so the hour is 12.
    QTest::newRow("hour cut to 16 bits") << QStringLiteral("65548:00:00") << QTime(12, 0);
    QTest::newRow("empty") << QString() << QTime();
}

void NumbersAndDatesTest::tryParseTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);

    TDateTime value = 123;
    QCOMPARE(TryParseTime(text, value), expected.isValid());
    // On success the value is the fraction of a day: 12:00 is 43,200,000 ms / 86,400,000 = 0.5.
    QCOMPARE(value, expected.isValid() ? expected.msecsSinceStartOfDay() / 86'400'000.0 : 0.0);
    QCOMPARE(IsTimeText(text), expected.isValid());
}

void NumbersAndDatesTest::tryParseDateTime_data()
{
    QTest::addColumn<QString>("text");
    // 1 marks a valid date part, 2 a valid time part, 3 both.
    QTest::addColumn<int>("result");
    QTest::addColumn<QDateTime>("expected"); // invalid when the value is 0

    QTest::newRow("both") << QStringLiteral("01.02.2023 12:30:00") << 3
                          << QDateTime(QDate(2023, 2, 1), QTime(12, 30));
    QTest::newRow("one-digit hour") << QStringLiteral("01.02.2023 9:05:00") << 3
                                    << QDateTime(QDate(2023, 2, 1), QTime(9, 5));
    QTest::newRow("blank time fields")
        << QStringLiteral("20.02.2024   :  :  ") << 3 << QDateTime(QDate(2024, 2, 20), QTime(0, 0));
    // The value is set only when both parts are valid; a valid date alone still leaves it 0.
    QTest::newRow("date only") << QStringLiteral("01.02.2023") << 1 << QDateTime();
    QTest::newRow("bad time") << QStringLiteral("01.02.2023 25:00:00") << 1 << QDateTime();
    QTest::newRow("bad date") << QStringLiteral("31.02.2023 12:00:00") << 2 << QDateTime();
    // A blank date mask with a valid time gives 2, yet the value stays 0.
    QTest::newRow("blank date") << QStringLiteral("  .  .     12:00:00") << 2 << QDateTime();
    // With no space before the hours, neither part is recognised, so the result is 0.
    QTest::newRow("time alone is taken as a date") << QStringLiteral("12:30:00") << 0 << QDateTime();
    QTest::newRow("empty") << QString() << 0 << QDateTime();
}

void NumbersAndDatesTest::tryParseDateTime()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QDateTime, expected);

    TDateTime value = 123;
    QCOMPARE(TryParseDateTime(text, value), result);
    QCOMPARE(value, expected.isValid() ? ToDateTimeValue(expected) : 0.0);
}

void NumbersAndDatesTest::splitDateTimeText_data()
{
    QTest::addColumn<QString>("text");
    // Each output is the part found, or an empty string when that part is blank or absent.
    QTest::addColumn<QString>("datePart");
    QTest::addColumn<QString>("timePart");

    QTest::newRow("both") << QStringLiteral("20.02.2024 13:00:00") << QStringLiteral("20.02.2024")
                          << QStringLiteral("13:00:00");
    QTest::newRow("blank date") << QStringLiteral("  .  .     12:30:00") << QString()
                                << QStringLiteral("12:30:00");
    // When the time is a blank mask, the date part keeps the space that preceded the time.
    QTest::newRow("blank time") << QStringLiteral("01.02.2023   :  :  ") << QStringLiteral("01.02.2023 ")
                                << QString();
    QTest::newRow("all blank") << QStringLiteral("  .  .       :  :  ") << QString() << QString();
    // With no colon, or no space before the hours, no split is made and both outputs are empty.
    QTest::newRow("no colon") << QStringLiteral("20.02.2024") << QString() << QString();
    QTest::newRow("no space before the hours") << QStringLiteral("12:30:00") << QString() << QString();
}

void NumbersAndDatesTest::splitDateTimeText()
{
    QFETCH(QString, text);
    QFETCH(QString, datePart);
    QFETCH(QString, timePart);

    // Both outputs start as 'old' to prove the split overwrites them, even with empty strings.
    QString date = QStringLiteral("old");
    QString time = QStringLiteral("old");
    SplitDateTimeText(text, date, time);
    QCOMPARE(date, datePart);
    QCOMPARE(time, timePart);
}

void NumbersAndDatesTest::numberText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const QChar comma = QLatin1Char(',');
    // 45342 + 13/24 = 45342.541666666666… With 15 significant digits, 10 remain after the five
    // integer digits, ending in a rounded 7.
    QTest::newRow("stored moment") << comma << 45342.0 + 13.0 / 24.0 << QStringLiteral("45342,5416666667");
    QTest::newRow("point") << QChar(QLatin1Char('.')) << 45342.0 + 13.0 / 24.0
                           << QStringLiteral("45342.5416666667");
    QTest::newRow("time only") << comma << 0.5 << QStringLiteral("0,5");
    QTest::newRow("whole day") << comma << 45342.0 << QStringLiteral("45342");
    QTest::newRow("zero") << comma << 0.0 << QStringLiteral("0");
    // Negative zero, NaN and infinity are all written as '0'.
    QTest::newRow("negative zero") << comma << -0.0 << QStringLiteral("0");
    QTest::newRow("negative") << comma << -1.25 << QStringLiteral("-1,25");
    // Only 15 significant digits are kept. The rest are written as zeros, never as an exponent.
    QTest::newRow("rounded to 15 digits")
        << comma << 123456789012345678.0 << QStringLiteral("123456789012346000");
    // Very small and very large values are written in full positional form.
    QTest::newRow("tiny") << comma << 1e-20 << QStringLiteral("0,00000000000000000001");
    QTest::newRow("large") << comma << 1e20 << QStringLiteral("100000000000000000000");
    QTest::newRow("nan") << comma << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("0");
    QTest::newRow("inf") << comma << std::numeric_limits<double>::infinity() << QStringLiteral("0");
}

void NumbersAndDatesTest::numberText()
{
    QFETCH(QChar, separator);
    QFETCH(double, value);
    QFETCH(QString, expected);

    platform::overrideDecimalSeparator(separator);
    QCOMPARE(NumberText(value), expected);
}

void NumbersAndDatesTest::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");

    // Extreme magnitudes, including the smallest subnormal, must survive a write and a read back.
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("-1e308") << -1e308;
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("1e-5") << 1e-5;
    QTest::newRow("1e15") << 1e15;
    QTest::newRow("1e16") << 1e16;
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("last second of 9999") << 2958465.0 + 86399.0 / 86400.0;
}

void NumbersAndDatesTest::numberTextReadsBack()
{
    QFETCH(double, value);

    for (QChar sep : BothSeparators) {
        platform::overrideDecimalSeparator(sep);
        const QString text = NumberText(value);
        // The written text never uses an exponent. Only its first 80 characters are printed on
        // failure, since 1e308 spells out over 300 digits.
        QVERIFY2(!text.contains(QLatin1Char('e'), Qt::CaseInsensitive), qPrintable(text.left(80)));
        const double back = TextToReal(text);
        // A relative error of 1e-14 allows for the 15-digit rounding. For denorm_min the bound
        // underflows to 0, so the text must read back to exactly that value.
        QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, qPrintable(text.left(80)));
    }
    QVERIFY(reports_.isEmpty());
}

void NumbersAndDatesTest::storedSecondsSurvive_data()
{
    QTest::addColumn<QDate>("day");

    QTest::newRow("2024") << QDate(2024, 2, 20);
    // Day 2958465 has seven integer digits, leaving eight fraction digits. One second is 1/86400 ≈
    // 0.0000116 of a day, so eight digits still separate neighbouring seconds.
    QTest::newRow("9999, fewest fraction digits") << QDate(9999, 12, 31);
}

void NumbersAndDatesTest::storedSecondsSurvive()
{
    QFETCH(QDate, day);

    // A moment goes to the file with 15 digits and must come back to the same second. A step of 7 s
    // meets every second of the minute and every minute of the day.
    const TDateTime date = ToDateTimeValue(day);
    for (int second = 0; second < 86400; second += 7) {
        const TDateTime value = date + second / 86400.0;
        const QString stored = NumberText(value);
        // Texts are compared rather than doubles, since the stored text is rounded and only the
        // shown second has to match.
        if (NumberTextToDateTimeText(stored) != DateTimeText(value))
            QFAIL(qPrintable(stored + QStringLiteral(" shows as ") + NumberTextToDateTimeText(stored) +
                             QStringLiteral(", not ") + DateTimeText(value)));
    }
}

void NumbersAndDatesTest::dateTimeTextToNumberText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    for (QChar sep : BothSeparators) {
        const auto row = [sep](const char* name) -> QTestData& {
            return QTest::addRow("%s %c", name, sep.toLatin1());
        };
        // 20.02.2024 is day 45342, and 13:00 adds 13/24.
        row("moment") << sep << QStringLiteral("20.02.2024 13:00:00")
                      << withSeparator("45342,5416666667", sep);
        // A blank date leaves only the day fraction: 12:00 gives 0.5.
        row("time only") << sep << QStringLiteral("  .  .     12:00:00") << withSeparator("0,5", sep);
        // A blank time gives the whole day number with no separator.
        row("blank time") << sep << QStringLiteral("20.02.2024   :  :  ") << QStringLiteral("45342");
    }
    // Every failure, including an all-blank text or a year outside 1 to 9999, yields an empty
    // string rather than 0.
    QTest::newRow("all blank") << QChar(QLatin1Char(',')) << QStringLiteral("  .  .       :  :  ")
                               << QString();
    QTest::newRow("no colon") << QChar(QLatin1Char(',')) << QStringLiteral("20.02.2024") << QString();
    QTest::newRow("bad date") << QChar(QLatin1Char(',')) << QStringLiteral("31.02.2024 13:00:00")
                              << QString();
    QTest::newRow("bad time") << QChar(QLatin1Char(',')) << QStringLiteral("20.02.2024 25:00:00")
                              << QString();
    QTest::newRow("bad time alone") << QChar(QLatin1Char(',')) << QStringLiteral("  .  .     25:00:00")
                                    << QString();
    QTest::newRow("year 10000") << QChar(QLatin1Char(',')) << QStringLiteral("01.01.10000 12:00:00")
                                << QString();
    QTest::newRow("year 0") << QChar(QLatin1Char(',')) << QStringLiteral("01.01.0000 12:00:00") << QString();
}

void NumbersAndDatesTest::dateTimeTextToNumberText()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    platform::overrideDecimalSeparator(separator);
    QCOMPARE(DateTimeTextToNumberText(text), expected);
}

void NumbersAndDatesTest::numberTextToDateTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("reports");

    // Either separator is read, and an integer part of 0 shows the blank date mask, so a pure time
    // keeps no day.
    QTest::newRow("time, comma") << QStringLiteral("0,5") << QStringLiteral("  .  .     12:00:00") << 0;
    QTest::newRow("time, point") << QStringLiteral("0.5") << QStringLiteral("  .  .     12:00:00") << 0;
    QTest::newRow("whole day") << QStringLiteral("45342") << QStringLiteral("20.02.2024 00:00:00") << 0;
    QTest::newRow("moment") << QStringLiteral("45342,5416666667") << QStringLiteral("20.02.2024 13:00:00")
                            << 0;
    // The fraction rounds to the nearest second, which here is midnight of the next day.
    QTest::newRow("hair below midnight")
        << QStringLiteral("45342,99999999999") << QStringLiteral("21.02.2024 00:00:00") << 0;
    QTest::newRow("before day zero") << QStringLiteral("-5") << QStringLiteral("25.12.1899 00:00:00") << 0;
    // Before day zero the date counts back from 30.12.1899 while the fraction still adds forward:
    // -1,25 is 29.12.1899 plus a quarter day, 06:00.
    QTest::newRow("before day zero with time")
        << QStringLiteral("-1,25") << QStringLiteral("29.12.1899 06:00:00") << 0;
    QTest::newRow("last day") << QStringLiteral("2958465,5") << QStringLiteral("31.12.9999 12:00:00") << 0;
    // Values outside years 1 to 9999 show the blank mask with midnight.
    QTest::newRow("year 10000") << QStringLiteral("2958466") << NoDate << 0;
    // Reading the text never substitutes the current moment, so this row shows the blank mask even
    // with the clock fixed below.
    QTest::newRow("the now default is a number here") << QStringLiteral("-693594") << NoDate << 0;
    QTest::newRow("huge") << QStringLiteral("1e308") << NoDate << 0;
    QTest::newRow("huge negative") << QStringLiteral("-1e308") << NoDate << 0;
    // 'nan' holds no digits, so it reads as 0, and a zero value shows the blank mask.
    QTest::newRow("nan reads as 0") << QStringLiteral("nan") << NoDate << 0;
    QTest::newRow("empty") << QString() << NoDate << 0;
    // Only the overflow raises a message, from reading the text; the out-of-range values above are
    // silent.
    QTest::newRow("overflow") << QStringLiteral("1e999") << NoDate << 1;
}

void NumbersAndDatesTest::numberTextToDateTimeText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, reports);

    // The clock is fixed for the row, so the outcome does not depend on when the test runs.
    platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 0)));
    QCOMPARE(NumberTextToDateTimeText(text), expected);
    QCOMPARE(reports_.size(), reports);
}

void NumbersAndDatesTest::weekdays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("fullName");

    // Weekdays are numbered 1 for Monday to 7 for Sunday.
    QTest::newRow("Monday") << QDate(2024, 2, 19) << 1 << QStringLiteral("пн")
                            << QStringLiteral("Понедельник");
    QTest::newRow("Tuesday") << QDate(2024, 2, 20) << 2 << QStringLiteral("вт") << QStringLiteral("Вторник");
    QTest::newRow("Wednesday") << QDate(2024, 2, 21) << 3 << QStringLiteral("ср") << QStringLiteral("Среда");
    QTest::newRow("Thursday") << QDate(2024, 2, 22) << 4 << QStringLiteral("чт") << QStringLiteral("Четверг");
    QTest::newRow("Friday") << QDate(2024, 2, 23) << 5 << QStringLiteral("пт") << QStringLiteral("Пятница");
    QTest::newRow("Saturday") << QDate(2024, 2, 24) << 6 << QStringLiteral("сб") << QStringLiteral("Суббота");
    QTest::newRow("Sunday") << QDate(2024, 2, 25) << 7 << QStringLiteral("вс")
                            << QStringLiteral("Воскресенье");
    // Day zero, 30.12.1899, is a Saturday. 25.12.1899 checks that negative values still land on
    // the right weekday.
    QTest::newRow("day zero") << QDate(1899, 12, 30) << 6 << QStringLiteral("сб")
                              << QStringLiteral("Суббота");
    QTest::newRow("before day zero") << QDate(1899, 12, 25) << 1 << QStringLiteral("пн")
                                     << QStringLiteral("Понедельник");
}

void NumbersAndDatesTest::weekdays()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QFETCH(QString, shortName);
    QFETCH(QString, fullName);

    // 21:30 adds 21.5/24 ≈ 0.896 of a day. This checks that the fraction never moves the weekday,
    // including for the negative value -5 + 0.896 = -4.104.
    const TDateTime evening = ToDateTimeValue(QDateTime(date, QTime(21, 30)));
    QCOMPARE(WeekdayNumber(evening), number);
    QCOMPARE(WeekdayText(evening, 1), shortName);
    QCOMPARE(WeekdayText(evening, 4), fullName);
    // WeekdayNames takes the kind first and the weekday number second, and must match WeekdayText
    // for the same day.
    QCOMPARE(WeekdayNames(1, number), shortName);
    QCOMPARE(WeekdayNames(4, number), fullName);
}

void NumbersAndDatesTest::weekdayTextKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // Kind 0 gives the number, 1 and 2 the short name in lower and capital case, and 3 and 4 the
    // full name likewise.
    QTest::newRow("number") << 0 << QStringLiteral("2");
    QTest::newRow("short") << 1 << QStringLiteral("вт");
    QTest::newRow("short capital") << 2 << QStringLiteral("Вт");
    QTest::newRow("full") << 3 << QStringLiteral("вторник");
    QTest::newRow("full capital") << 4 << QStringLiteral("Вторник");
    // Any kind above 4, up to the quint8 maximum of 255, falls back to the full capitalised name.
    QTest::newRow("above 4") << 9 << QStringLiteral("Вторник");
    QTest::newRow("255") << 255 << QStringLiteral("Вторник");
}

void NumbersAndDatesTest::weekdayTextKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);

    QCOMPARE(WeekdayText(ToDateTimeValue(QDate(2024, 2, 20)), quint8(kind)), expected);
}

void NumbersAndDatesTest::formattingWithoutCalendarDate_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("year 10000") << 2958466.0;
    QTest::newRow("year 0") << -693594.5;
}

void NumbersAndDatesTest::formattingWithoutCalendarDate()
{
    QFETCH(double, value);

    // A value with no calendar date, whether NaN, infinite or outside years 1 to 9999, gives the
    // empty date text and the blank mask.
    QCOMPARE(DateText(value), EmptyDateText);
    QCOMPARE(DateTimeText(value), NoDate);
    QCOMPARE(WeekdayNumber(value), 6); // counted as day 0, a Saturday
    QCOMPARE(WeekdayText(value, 3), QStringLiteral("суббота"));
}

void NumbersAndDatesTest::defaultMeansNow()
{
    // Arguments left out stand for the current moment, read from this fixed clock.
    platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 0, 5)));

    QCOMPARE(DateText(), QStringLiteral("20.02.2024"));
    QCOMPARE(DateTimeText(), QStringLiteral("20.02.2024 13:00:05"));
    QCOMPARE(WeekdayNumber(), 2);
    // The default kind is 0, so the weekday comes back as its number.
    QCOMPARE(WeekdayText(), QStringLiteral("2"));

    // NowIfDefault replaces only the NowDefault marker with Now(); a real value such as 0 is left
    // alone.
    TDateTime value = NowDefault;
    NowIfDefault(value);
    QCOMPARE(value, Now());
    value = 0;
    NowIfDefault(value);
    QCOMPARE(value, 0.0);
    // Unlike NumberTextToDateTimeText, DateTimeText shows the value 0 as day zero, not as the
    // blank mask.
    QCOMPARE(DateTimeText(0), QStringLiteral("30.12.1899 00:00:00"));

    // Advancing the fixed clock by 86,400,000 ms moves the default moment one day on.
    clock.advanceMs(24 * 3600 * 1000);
    QCOMPARE(DateTimeText(), QStringLiteral("21.02.2024 13:00:05"));
}

void NumbersAndDatesTest::posFrom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Positions are 1-based: the first '.' in '01.02.2023' is at 3. The search includes the start
    // position itself.
    QTest::newRow("first") << 1 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 3;
    QTest::newRow("after the first") << 4 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 6;
    QTest::newRow("at the start") << 3 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 3;
    // A start below 1 searches from the beginning.
    QTest::newRow("below 1") << -5 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 3;
    // 0 means not found. It is also returned for a start past the end, an empty substring or an
    // empty text.
    QTest::newRow("none after") << 7 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 0;
    QTest::newRow("past the end") << 100 << QStringLiteral(".") << QStringLiteral("01.02.2023") << 0;
    // The position returned is that of the substring's first character.
    QTest::newRow("longer substring") << 1 << QStringLiteral("02.") << QStringLiteral("01.02.2023") << 4;
    QTest::newRow("empty substring") << 1 << QString() << QStringLiteral("abc") << 0;
    QTest::newRow("empty text") << 1 << QStringLiteral(".") << QString() << 0;
}

void NumbersAndDatesTest::posFrom()
{
    QFETCH(int, start);
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QFETCH(int, expected);

    QCOMPARE(PosFrom(start, sub, text), expected);
}

// Builds main around a QCoreApplication, so the tests need no GUI.
QTEST_GUILESS_MAIN(NumbersAndDatesTest)
#include "tst_numbersanddates.moc"
