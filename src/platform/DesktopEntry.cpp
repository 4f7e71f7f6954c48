/*
 * Builds and reads the text of a login desktop entry. desktopExecArgument escapes one Exec
 * argument in two layers: the launcher's quoting first, then the entry's own string escapes.
 * autostartEntryText fills the result into a fixed entry, and autostartEntryEnabled scans an
 * entry's main group for the keys that turn it off.
 */
#include "platform/DesktopEntry.h"

#include <QStringList>

#include <algorithm>

namespace platform {

QString desktopExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument is quoted too, so that it still reaches the program as one empty argument.
    const bool quoted = text.isEmpty() ||
                        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return reserved.contains(c); });
    // Inside the quotes, a backslash goes before each of ", `, $ and \, so "/opt/my app" becomes
    // "/opt/my app" wrapped in double quotes.
    if (quoted) {
        QString inner;
        for (const QChar c : text) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                inner.append(QLatin1Char('\\'));
            inner.append(c);
        }
        text = QLatin1Char('"') + inner + QLatin1Char('"');
    }
    // In the second layer every backslash is doubled again, and newline, tab and carriage return
    // become \n, \t and \r. For example, a\b is quoted as "a\\b" and ends as "a\\\\b".
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped.append(QStringLiteral("\\\\"));
            break;
        case u'\n':
            escaped.append(QStringLiteral("\\n"));
            break;
        case u'\t':
            escaped.append(QStringLiteral("\\t"));
            break;
        case u'\r':
            escaped.append(QStringLiteral("\\r"));
            break;
        default:
            escaped.append(c);
        }
    }
    return escaped;
}

QString autostartEntryText(const QString& executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Вермело\n"
                          "Comment=Памятки на рабочем столе: напоминает о делах в назначенное время\n"
                          "Exec=%1\n"
                          "Icon=ru.vermeev.vermelo\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(desktopExecArgument(executable));
}

bool autostartEntryEnabled(const QString& entryText)
{
    bool inMainGroup = false;
    const QStringList lines = entryText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any group header switches the scan on only for [Desktop Entry]; keys in every other
            // group are ignored.
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QStringLiteral("Hidden") && value == QStringLiteral("true"))
            return false;
        if (key == QStringLiteral("X-GNOME-Autostart-enabled") && value == QStringLiteral("false"))
            return false;
    }
    // Whichever marker comes first turns the entry off. A text with neither marker, or an empty
    // text, counts as enabled.
    return true;
}

} // namespace platform
