/*
 * A label that shows one of the store's pictures by number and moves to the next on a left click,
 * Space, Return or Enter. shown_ holds the number on screen.
 */
#include "ui/PortraitView.h"

#include "about/PictureStore.h"

#include <QKeyEvent>
#include <QMouseEvent>

PortraitView::PortraitView(const PictureStore& pictures, QWidget* parent)
    : QLabel(parent), pictures_(pictures)
{
    setObjectName(QStringLiteral("Image"));
    setToolTip(QStringLiteral("Щелкните по картинке для смены фото"));
    setAccessibleName(QStringLiteral("Фото автора"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(QRect(QPoint(0, 0), pictures_.Size()));
    // Starting at Count means the first click wraps to picture 1.
    show(PictureStore::Count);
}

void PortraitView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        showNext();
    // The base handler still runs, so the click also reaches QLabel.
    QLabel::mousePressEvent(event);
}

void PortraitView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showNext();
        // Returns without the base handler, so these keys go no further.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// Numbers run from 1 to Count: with a Count of 6, shown 6 gives 6 % 6 + 1 = 1, and shown 3 gives
// 4.
void PortraitView::showNext() { show(shown_ % PictureStore::Count + 1); }

void PortraitView::show(int number)
{
    shown_ = number;
    setPixmap(pictures_.Picture(number));
}
