#pragma once

#include <QString>

namespace platform {

// How a text from a file or a message is shown in a window; the text itself stays as it is.
// CR LF and a lone CR end a line as LF does (the program's messages use lone CRs for their
// paragraphs), and a run of characters without a place to wrap (a long number, a long name) gets
// such places, so that no line is wider than its window.
QString shownText(const QString& text);

// shownText cut to what a message box without scrolling can show on any screen: at most 25 lines
// and 1500 characters, with "…" where it was cut.
QString shownTextInBox(const QString& text);

} // namespace platform
