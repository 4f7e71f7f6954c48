/*
 * Renders the pause SVG from the program's resources into a transparent pixmap of 32 by 15 logical
 * pixels at the requested device pixel ratio.
 */
#include "battery/BatteryPausePicture.h"

#include "common/Resources.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap BatteryPausePicture(qreal devicePixelRatio)
{
    EnsureResources();
    const QSize size(32, 15);
    // At ratio 2 the pixmap holds 64 by 30 real pixels.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/battery/pause.svg"));
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return picture;
}
