#include "battery/BatteryPausePicture.h"

#include "common/Resources.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap BatteryPausePicture()
{
    EnsureResources();
    QPixmap picture(32, 15);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/battery/pause.svg"));
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}
