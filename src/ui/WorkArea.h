#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The work area is the primary screen without its panels. A window asked to stand partly outside
// it is pulled back in: the right and bottom edges are fixed first, so a window larger than the
// work area ends up at its left or top edge.
QPoint ClampToWorkArea(QPoint wanted, QSize size, const QRect& workArea);

// The primary screen's work area; an empty rectangle when there is no screen.
QRect WorkArea();

// Moves the window to wanted, clamped into the work area by the window's own size.
void MoveWithinWorkArea(QWidget& window, QPoint wanted);
