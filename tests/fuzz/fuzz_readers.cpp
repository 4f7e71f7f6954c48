// The readers of everything the program takes from files and fields: numbers, date-times, tagged
// lines and the bytes of list files. Whatever the input, they must not crash, must not report
// through a dialog where they promise quiet, and must keep their own promises (checked below).
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"
#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"
#include "platform/StandardMessageBox.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void expect(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

void readNumbers(const QString& text)
{
    for (const QString& allowed : {QStringLiteral("0123456789-.,"), QStringLiteral("0123456789-")}) {
        const QString cleaned = CleanNumberText(text, allowed);
        expect(!cleaned.isEmpty(), "a cleaned number is never empty");
        expect(cleaned.lastIndexOf(u'-') <= 0, "a minus only leads");
        const QChar separator = SystemDecimalSeparator();
        expect(cleaned.count(separator) <= 1, "one decimal separator at most");
        expect(!cleaned.endsWith(separator) && !cleaned.startsWith(separator), "no separator at either end");
    }
    bool ok = true;
    const qint64 whole = TextToIntQuiet(text, &ok);
    expect(ok || whole == 0, "an unreadable integer reads as 0");
    const double real = TextToRealQuiet(text, &ok);
    expect(ok || real == 0, "an unreadable real reads as 0");
    TextToInt(text);
    if (ok && real == real) {
        bool again = false;
        TextToRealQuiet(NumberText(real), &again);
        expect(again, "a number text reads back");
    }
}

void readDates(const QString& text)
{
    TDateTime value = 0;
    const int parts = TryParseDateTime(text, value);
    expect(parts >= 0 && parts <= 3, "date-time parts are two bits");
    expect(parts == 3 || value == 0, "a partial date-time has no value");
    IsDateText(text);
    IsTimeText(text);
    QString date;
    QString time;
    SplitDateTimeText(text, date, time);
    DateTimeTextToNumberText(text);
    NumberTextToDateTimeText(text);
}

void readTaggedLine(const QString& line)
{
    static const QString tag = QStringLiteral("Памятка");
    for (const QString& name : {QStringLiteral("имя"), QStringLiteral("время_установки"),
                                QStringLiteral("дни_недели"), QStringLiteral("время_запуска")}) {
        GetAttribute(line, tag, name);
        const QString changed = SetAttribute(line, tag, name, QStringLiteral("45342,5"));
        if (!line.contains(name, Qt::CaseInsensitive))
            expect(changed == line, "an attribute is never added");
    }
}

void readListBytes(QByteArrayView bytes)
{
    bool utf8 = false;
    const QStringList lines = ListFromBytes(bytes, &utf8);
    for (const QString& line : lines)
        expect(!line.contains(u'\r') && !line.contains(u'\n'), "no line holds a line end");
    // What was read as the program's own code page is written back byte for byte, line ends
    // apart.
    if (!utf8) {
        const QStringList again = ListFromBytes(ListToBytes(lines));
        expect(again == lines, "a list saved reads back the same");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        platform::setStandardErrorHandler([](const QString&, const QString&) {});
        return true;
    }();
    (void)quiet;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks the user's decimal separator, as the readers depend on it.
    platform::overrideDecimalSeparator(size > 0 && (data[0] & 1) ? QChar(u',') : QChar(u'.'));
    for (const QString& text : {QString::fromUtf8(bytes), platform::decodeAnsi(bytes)}) {
        readNumbers(text);
        readDates(text);
        readTaggedLine(text);
    }
    readListBytes(bytes);
    return 0;
}
