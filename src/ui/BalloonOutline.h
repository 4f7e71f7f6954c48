#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// The shape of a balloon: a rounded body around one line of text, with an optional pointer on the
// top or bottom edge near one of the corners. Pure geometry, in pixels with y growing downward.

// Where the pointer sits, named by the corner it leans to.
enum class PointerSide {
    TopRight,    // top edge, near the right corner
    BottomRight, // bottom edge, near the right corner
    BottomLeft,  // bottom edge, near the left corner
    TopLeft,     // top edge, near the left corner
    None,
};

// The pointer's measures: its distance from the end of the corner arc, the width of its base, the
// distance of its tip from the base end nearer to the corner, and its height.
struct PointerShape {
    int offset = 0;
    int base = 10;
    int tip = 3;
    int height = 15;
};

// Negative measures become 0 and a tip beyond the base sits at the base's far end.
PointerShape NormalisedPointer(PointerShape shape);

struct BalloonShape {
    int radius = 0;          // the corner radius actually used
    QPoint labelAt;          // top left of the text
    QSize clientSize;        // the window's size
    QVector<QPoint> outline; // one closed line, first point repeated at the end
};

// The radius shrinks to three quarters of the text height when the text is low, so that the
// corners never eat into it.
int FittedRadius(int radius, int labelHeight);

// The balloon around a text of labelSize with the given margin; radius as FittedRadius gives it.
// A radius of 0 makes square corners.
BalloonShape BalloonOutline(QSize labelSize, int radius, int margin, PointerShape pointer, PointerSide side);

// Where a balloon of this size placed at wanted stays: pulled left so that it ends at the screen's
// right edge, and up so that it ends at the work area's bottom.
QPoint KeepOnScreen(QPoint wanted, QSize size, const QRect& screen, const QRect& workArea);

// The top left that centres a window of this size on the work area.
QPoint CentreOn(const QRect& workArea, QSize size);
