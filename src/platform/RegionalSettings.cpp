/*
 * Takes the separators from the system locale, and each one is read once and kept for the
 * process's life. Only the decimal separator can be overridden, and the override is checked on
 * every call before the kept value.
 */
#include "platform/RegionalSettings.h"

#include <QLocale>

namespace platform {
namespace {
std::optional<QChar>& decimalOverride()
{
    static std::optional<QChar> separator;
    return separator;
}

// Any text that is not exactly one character, whether empty or longer, gives the fallback.
QChar firstCharOr(const QString& text, QChar fallback) { return text.size() == 1 ? text.at(0) : fallback; }
} // namespace

QChar decimalSeparator()
{
    if (decimalOverride())
        return *decimalOverride();
    static const QChar system = firstCharOr(QLocale::system().decimalPoint(), QLatin1Char('.'));
    return system;
}

QChar timeSeparator()
{
    // Qt has no separate time separator; the short time format shows the one in use.
    static const QChar system = [] {
        // The separator is the first character that is neither a letter nor a space, such as ":"
        // in "HH:mm". A format with none gives ":".
        const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
        for (QChar c : format)
            if (!c.isLetter() && !c.isSpace())
                return c;
        return QChar(u':');
    }();
    return system;
}

void overrideDecimalSeparator(std::optional<QChar> separator) { decimalOverride() = separator; }

} // namespace platform
