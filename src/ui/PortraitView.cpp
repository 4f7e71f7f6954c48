#include "ui/PortraitView.h"

#include "about/PictureStore.h"

#include <QMouseEvent>

PortraitView::PortraitView(const PictureStore& pictures, QWidget* parent)
    : QLabel(parent), pictures_(pictures)
{
    setObjectName(QStringLiteral("Image"));
    setToolTip(QStringLiteral("Щелкните по картинке для смены фото"));
    setGeometry(QRect(QPoint(0, 0), pictures_.Size()));
    show(PictureStore::Count);
}

void PortraitView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        show(shown_ % PictureStore::Count + 1);
    QLabel::mousePressEvent(event);
}

void PortraitView::show(int number)
{
    shown_ = number;
    setPixmap(pictures_.Picture(number));
}
