/*
 * shownText copies the text one UTF-16 unit at a time, turning line endings into LF and adding
 * zero-width spaces to long unbroken runs; shownTextInBox cuts that result to 25 lines and 1500
 * units, wrap places included, and adds an ellipsis where it cut.
 */
#include "platform/ShownText.h"

namespace platform {
namespace {
// Text layout may wrap at a zero-width space; it shows nothing.
constexpr char16_t wrapPlace = 0x200B;
constexpr qsizetype longestUnbrokenRun = 80;
constexpr qsizetype boxLines = 25;
constexpr qsizetype boxCharacters = 1500;
} // namespace

QString shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            shown.append(u'\n');
            run = 0;
            continue;
        }
        if (c.isSpace() || c.unicode() == wrapPlace) {
            run = 0;
        } else if (++run > longestUnbrokenRun && !c.isLowSurrogate()) {
            shown.append(QChar(wrapPlace));
            run = 1;
        }
        shown.append(c);
    }
    return shown;
}

QString shownTextInBox(const QString& text)
{
    QString shown = shownText(text);
    bool cut = false;
    qsizetype lineEnd = -1;
    // Finds the 25th LF; cutting there keeps exactly 25 lines.
    for (qsizetype line = 0; line < boxLines; ++line) {
        lineEnd = shown.indexOf(u'\n', lineEnd + 1);
        if (lineEnd < 0)
            break;
    }
    if (lineEnd >= 0) {
        shown.truncate(lineEnd);
        cut = true;
    }
    if (shown.size() > boxCharacters) {
        shown.truncate(boxCharacters);
        if (shown.back().isHighSurrogate())
            shown.chop(1);
        cut = true;
    }
    if (cut)
        shown.append(QChar(0x2026));
    return shown;
}

} // namespace platform
