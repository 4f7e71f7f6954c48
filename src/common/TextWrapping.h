#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// How the program wraps a message for a window of a given width, path by path.
//
// Text layout would break a path wherever a word may break, so that "/home/anna/x.mp3" shows as a
// lone "/" at the end of one line and "home/anna/x.mp3" on the next. Here a path is one piece: the
// line breaks before it when it fits on a line of its own, and only a path wider than the whole
// line is broken, after one of its separators ("/" or "\"), never after the root or drive that
// begins it and never by inserting anything. Other text breaks at spaces, and a word wider than
// the line is cut where it must be.
//
// A path begins a word with "/", "\\", "./", "../", "~/" or a drive ("C:\", "?:\"), after any
// opening quote or bracket. It goes on to its closing quote when it was quoted, else over the
// following words that hold a separator ("/home/anna/Мои песни/x.mp3").

// Measures a piece of text in the units of the width (pixels, or characters in a test).
using TextWidth = std::function<int(const QString&)>;

// The lines of the text at this width. CR LF, a lone CR and LF end a line, as they do in the
// program's messages; the spaces at a line's end are dropped.
QStringList WrapText(const QString& text, int width, const TextWidth& widthOf);
