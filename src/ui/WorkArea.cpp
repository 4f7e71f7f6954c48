/*
 * Clamps a wanted top-left so that a rectangle of a given size fits the primary screen's available
 * geometry. MoveWithinWorkArea applies this with the window's frame size.
 */
#include "ui/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint ClampToWorkArea(QPoint wanted, QSize size, const QRect& workArea)
{
    int left = wanted.x();
    int top = wanted.y();
    // Right and bottom are checked first and left and top last, so left and top win. For example,
    // a window 1000 wide in a work area 0..800 gets 800-1000 = -200, then is raised to 0.
    if (left > workArea.left() + workArea.width() - size.width())
        left = workArea.left() + workArea.width() - size.width();
    if (left < workArea.left())
        left = workArea.left();
    if (top > workArea.top() + workArea.height() - size.height())
        top = workArea.top() + workArea.height() - size.height();
    if (top < workArea.top())
        top = workArea.top();
    return QPoint(left, top);
}

QRect WorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void MoveWithinWorkArea(QWidget& window, QPoint wanted)
{
    window.move(ClampToWorkArea(wanted, window.frameGeometry().size(), WorkArea()));
}
