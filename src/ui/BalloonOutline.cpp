/*
 * Builds the balloon's geometry and places it on the screen, without touching any window.
 * NormalisedPointer cleans the pointer's measures, FittedRadius limits the corner radius, and
 * BalloonOutline uses both results to lay the label inside a margin and trace one closed polygon
 * around it. The polygon goes clockwise on screen: top left arc, top pointer, top right arc,
 * bottom right arc, bottom pointer, bottom left arc, then back to the start. KeepOnScreen and
 * CentreOn then pick the window's top left for the size the outline gives.
 */
#include "ui/BalloonOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Halves go to the even neighbour, as in the rest of the program's rounding.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Maps step 0..radius onto 0..π/2. A radius of 0 returns 0 instead of dividing by zero, so each
// corner loop makes one point at the corner.
double quarterAngle(int step, int radius)
{
    return radius == 0 ? 0.0 : static_cast<double>(step) / radius * std::numbers::pi / 2;
}

bool onTop(PointerSide side) { return side == PointerSide::TopRight || side == PointerSide::TopLeft; }
bool onBottom(PointerSide side)
{
    return side == PointerSide::BottomRight || side == PointerSide::BottomLeft;
}
} // namespace

PointerShape NormalisedPointer(PointerShape shape)
{
    shape.offset = std::max(shape.offset, 0);
    shape.base = std::max(shape.base, 0);
    // Base is made non-negative first, so the range passed to std::clamp never has its upper bound
    // below its lower bound.
    shape.tip = std::clamp(shape.tip, 0, shape.base);
    shape.height = std::max(shape.height, 0);
    return shape;
}

int FittedRadius(int radius, int labelHeight)
{
    // Integer arithmetic: a label 10 high allows at most 7, so a radius of 8 becomes 7, while 5
    // stays 5.
    const int largest = labelHeight * 3 / 4;
    return radius > largest ? largest : radius;
}

BalloonShape BalloonOutline(QSize labelSize, int radius, int margin, PointerShape pointer, PointerSide side)
{
    BalloonShape shape;
    // FittedRadius passes a negative radius through unchanged, so this is where it becomes 0.
    const int r = std::max(0, FittedRadius(radius, labelSize.height()));
    shape.radius = r;
    const int dy = onTop(side) ? pointer.height : 0;
    shape.labelAt = QPoint(margin, margin + dy);
    // The body is wide enough for the label with both margins, and for both corner arcs plus the
    // pointer base. Example: label 100×20, margin 5, radius 8, base 10 gives max(110, 26) = 110.
    const int w = std::max(2 * margin + labelSize.width(), 2 * r + pointer.base);
    const int b = shape.labelAt.y() + labelSize.height() + margin;
    // The points run from 0 to w and from 0 to b inclusive, hence the +1. The example with the
    // pointer on top (height 15) gives b = 45 and a size of 111×46.
    shape.clientSize = QSize(w + 1, b + 1 + (onBottom(side) ? pointer.height : 0));

    QVector<QPoint>& line = shape.outline;
    // The start of the top left arc, where the left edge ends; the same point closes the line.
    line.append(QPoint(0, r + dy));
    for (int i = 1; i <= r; ++i) {
        const double a = quarterAngle(i, r);
        line.append(QPoint(r - roundEven(r * std::cos(a)), r + dy - roundEven(r * std::sin(a))));
    }
    if (side == PointerSide::TopLeft) {
        // The pointer's base starts after the corner arc, but is held back so it never runs into
        // the right arc. With offset 0, r 8 and w 110, p = min(8, 92) = 8, giving the points
        // (8,15), (11,0), (18,15).
        const int p = std::min(r + pointer.offset, w - r - pointer.base);
        line << QPoint(p, dy) << QPoint(p + pointer.tip, dy - pointer.height) << QPoint(p + pointer.base, dy);
    } else if (side == PointerSide::TopRight) {
        // The mirror image of the left case: the pointer's right end is measured from the right
        // arc, and it stays at least r + base from the left edge.
        const int p = std::max(w - r - pointer.offset, r + pointer.base);
        line << QPoint(p - pointer.base, dy) << QPoint(p - pointer.tip, dy - pointer.height) << QPoint(p, dy);
    }
    // Runs backwards so the arc goes from (w−r, dy) at the top to (w, r+dy) on the right edge,
    // keeping the line clockwise.
    for (int i = r; i >= 0; --i) {
        const double a = quarterAngle(i, r);
        line.append(QPoint(w - r + roundEven(r * std::cos(a)), r + dy - roundEven(r * std::sin(a))));
    }
    for (int i = 0; i <= r; ++i) {
        const double a = quarterAngle(i, r);
        line.append(QPoint(w - r + roundEven(r * std::cos(a)), b - r + roundEven(r * std::sin(a))));
    }
    if (side == PointerSide::BottomRight) {
        const int p = std::max(w - r - pointer.offset, r + pointer.base);
        // Along the bottom the line runs right to left, so the pointer's points come in that
        // order.
        line << QPoint(p, b) << QPoint(p - pointer.tip, b + pointer.height) << QPoint(p - pointer.base, b);
    } else if (side == PointerSide::BottomLeft) {
        const int p = std::min(r + pointer.offset, w - r - pointer.base);
        line << QPoint(p + pointer.base, b) << QPoint(p + pointer.tip, b + pointer.height) << QPoint(p, b);
    }
    for (int i = r; i >= 0; --i) {
        const double a = quarterAngle(i, r);
        line.append(QPoint(r - roundEven(r * std::cos(a)), b - r + roundEven(r * std::sin(a))));
    }
    // The first point is repeated, as BalloonShape promises.
    line.append(QPoint(0, r + dy));
    return shape;
}

QPoint KeepOnScreen(QPoint wanted, QSize size, const QRect& screen, const QRect& workArea)
{
    // Measured from the edges themselves, so that a screen that does not start at 0 works alike.
    const int rightmost = screen.x() + screen.width() - size.width();
    const int lowest = workArea.y() + workArea.height() - size.height();
    // Only pulls the balloon left and up; a point left of or above the area is kept. Example:
    // screen width 1920 and a balloon 200 wide wanted at x 1800 moves to x 1720.
    if (wanted.x() > rightmost)
        wanted.setX(rightmost);
    if (wanted.y() > lowest)
        wanted.setY(lowest);
    return wanted;
}

QPoint CentreOn(const QRect& workArea, QSize size)
{
    // Each half is rounded down separately. Example: a work area of 1920×1040 at (0,0) and a size
    // of 200×100 give (860, 470).
    return QPoint(workArea.width() / 2 + workArea.left() - size.width() / 2,
                  workArea.height() / 2 + workArea.top() - size.height() / 2);
}
