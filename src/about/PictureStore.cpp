/*
 * Draws the six SVG portraits once, each onto a white pixmap at the screen's device pixel ratio,
 * and hands them out by number.
 */
#include "about/PictureStore.h"

#include "common/Resources.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace {
const QSize PortraitSize(205, 256);
}

PictureStore::PictureStore(qreal devicePixelRatio)
{
    EnsureResources();
    for (int number = 1; number <= Count; ++number) {
        // Ratio 2 gives 410 by 512 pixels, drawn into 205 by 256 logical units.
        QPixmap picture(PortraitSize * devicePixelRatio);
        picture.setDevicePixelRatio(devicePixelRatio);
        picture.fill(Qt::white);
        QSvgRenderer renderer(QStringLiteral(":/about/portrait%1.svg").arg(number));
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(QPointF(0, 0), PortraitSize));
        pictures_.append(picture);
    }
}

const QPixmap& PictureStore::Picture(int number) const
{
    // Out-of-range numbers go to the nearer end: 0 gives portrait 1 and 9 gives portrait 6.
    return pictures_.at(std::clamp(number, 1, Count) - 1);
}

QSize PictureStore::Size() const { return PortraitSize; }
