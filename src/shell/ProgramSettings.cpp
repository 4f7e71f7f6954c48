/*
 * Keeps the settings file as key=value lines in memory, and reads and writes values as text, with
 * conversions for integers, booleans and floats. Every lookup goes through IndexOf, which can
 * reload the file first and finds the first line whose key matches. A write replaces that line or
 * appends one, and can save the whole list. TmpAddAppTitle and TmpAdd build a fresh list in sl_tmp
 * from the current values, and TmpRev swaps it in; RebuildSettings uses them to cut the file down
 * to its title line and known keys.
 */
#include "shell/ProgramSettings.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"

#include <algorithm>

namespace {
// Reads a signed 32-bit integer the way the settings always have: decimal, or hexadecimal after
// "$"; a sign is allowed, anything else (blanks, a second prefix) makes the text unreadable.
bool parseInteger(const QString& text, qint32& value)
{
    QStringView s(text);
    bool negative = false;
    // The sign comes before "$": "-$10" is readable, but in "$-10" the "-" is not a digit and the
    // text is rejected.
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (!s.isEmpty() && s.front() == u'$') {
        base = 16;
        s = s.mid(1);
    }
    // Qt's reader would also take blanks and a "0x" of its own.
    const auto isDigit = [base](QChar ch) {
        return (ch >= u'0' && ch <= u'9') ||
               (base == 16 && ((ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F')));
    };
    // A text that is only a sign or a "$" is rejected here.
    if (s.isEmpty() || !std::all_of(s.begin(), s.end(), isDigit))
        return false;
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    // toULongLong fails on a value beyond 64 bits.
    if (!ok)
        return false;
    if (base == 16) {
        // Hexadecimal spells the 32 bits themselves: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        const auto bits = static_cast<qint32>(static_cast<quint32>(magnitude));
        // The negative is taken in 32 bits: "-$1" and "$FFFFFFFF" both give −1, and "-$FFFFFFFF"
        // gives 1.
        value = negative ? static_cast<qint32>(0u - static_cast<quint32>(bits)) : bits;
        return true;
    }
    const qlonglong signedValue =
        negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    // The magnitude is checked before the signed range: "-2147483648" is accepted and "2147483648"
    // is rejected. The first test also rejects magnitudes whose conversion to a signed 64-bit
    // value would wrap.
    if (magnitude > 0x80000000ull || signedValue > INT32_MAX || signedValue < INT32_MIN)
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}
} // namespace

ProgramSettings::ProgramSettings() : f(ProgramFile(QStringLiteral("Программа.ini"))) { reload(); }

void ProgramSettings::reload() { LoadList(sl, f); }
void ProgramSettings::save() const { SaveList(sl, f); }

int ProgramSettings::IndexOf(const QString& ident, int defaultIndex, bool load)
{
    if (load)
        reload();
    const QString prefix = ident.toLower() + QLatin1Char('=');
    for (int i = 0; i < sl.size(); ++i)
        if (sl.at(i).size() >= prefix.size() && sl.at(i).left(prefix.size()).toLower() == prefix)
            return i;
    // For a missing key the default index is lowered to the line count: −1 stays −1, while 10 with
    // 4 lines gives 4, the place to append.
    return qMin(defaultIndex, static_cast<int>(sl.size()));
}

QString ProgramSettings::ReadString(int& index, const QString& ident, const QString& defaultText, bool load)
{
    index = IndexOf(ident, -1, load);
    if (index < 0)
        return defaultText;
    // The value is everything after the key and its "=".
    return sl.at(index).mid(ident.size() + 1);
}

QString ProgramSettings::ReadString(const QString& ident, const QString& defaultText, bool load)
{
    int index = -1;
    return ReadString(index, ident, defaultText, load);
}

qint32 ProgramSettings::ReadInteger(const QString& ident, qint32 defaultValue, bool load)
{
    QString s = ReadString(ident, QString::number(defaultValue), load);
    // "0x1F" becomes "$1F"; "0x" alone is too short, is not rewritten, and gives the default.
    if (s.size() > 2 && s.at(0) == u'0' && (s.at(1) == u'X' || s.at(1) == u'x'))
        s = QLatin1Char('$') + s.mid(2);
    qint32 value = 0;
    // An unreadable text, such as one with a blank, gives the default.
    return parseInteger(s, value) ? value : defaultValue;
}

bool ProgramSettings::ReadBool(const QString& ident, bool defaultValue, bool load)
{
    // Any non-zero integer reads as true.
    return ReadInteger(ident, defaultValue ? 1 : 0, load) != 0;
}

double ProgramSettings::ReadFloat(const QString& ident, double defaultValue, bool load)
{
    // The default goes in as number text, so a missing key is converted back like any stored
    // value.
    return TextToReal(ReadString(ident, NumberText(defaultValue), load));
}

bool ProgramSettings::ValueExists(const QString& ident) { return IndexOf(ident, -1, false) >= 0; }

QString ProgramSettings::Strings(const QString& ident, const QString& value)
{
    return ident + QLatin1Char('=') + value;
}

void ProgramSettings::WriteString(const QString& ident, const QString& value, bool saveNow)
{
    // A missing key yields the line count as its index, so an empty line is appended and then
    // filled.
    const int i = IndexOf(ident, static_cast<int>(sl.size()), false);
    if (i == sl.size())
        sl.append(QString());
    sl[i] = Strings(ident, value);
    if (saveNow)
        save();
}

void ProgramSettings::WriteInteger(const QString& ident, qint32 value, bool saveNow)
{
    WriteString(ident, QString::number(value), saveNow);
}

void ProgramSettings::WriteBool(const QString& ident, bool value, bool saveNow)
{
    WriteString(ident, value ? QStringLiteral("1") : QStringLiteral("0"), saveNow);
}

void ProgramSettings::WriteFloat(const QString& ident, double value, bool saveNow)
{
    WriteString(ident, NumberText(value), saveNow);
}

void ProgramSettings::TmpAddAppTitle()
{
    sl_tmp.clear();
    sl_tmp.append(QStringLiteral("[Программа: %1]").arg(ProgramTitle()));
}

void ProgramSettings::TmpAdd(const QString& ident, const QString& defaultText)
{
    // The value is read from the list as it is now, without reloading the file.
    sl_tmp.append(Strings(ident, ReadString(ident, defaultText, false)));
}

void ProgramSettings::TmpRev(bool saveNow)
{
    // Every line that was not added to sl_tmp is dropped from the settings.
    sl = sl_tmp;
    if (saveNow)
        save();
}

void RebuildSettings(ProgramSettings& ini, bool save)
{
    // The title line comes first, then the keys in this order with their start-up defaults;
    // "Гаммикс" defaults to an empty value.
    ini.TmpAddAppTitle();
    ini.TmpAdd(QStringLiteral("Обновление"), QStringLiteral("0"));
    ini.TmpAdd(QStringLiteral("Батарея"), QStringLiteral("80"));
    ini.TmpAdd(QStringLiteral("Form1.Left"), QStringLiteral("160"));
    ini.TmpAdd(QStringLiteral("Form1.Top"), QStringLiteral("0"));
    ini.TmpAdd(QStringLiteral("CheckBox11.Checked"), QStringLiteral("0"));
    ini.TmpAdd(QStringLiteral("Гаммикс"), QString());
    ini.TmpRev(save);
}
