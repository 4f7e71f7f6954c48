/*
 * Draws the bell icon as vector shapes on each request. BellEngine paints them into whatever rect
 * QIcon hands it, and pixmap() renders them into a fresh transparent pixmap of the asked size, so
 * no size is scaled from another.
 */
#include "ui/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {
// The picture on a 64 × 64 grid, the same shapes as the installed icon file.
void PaintBell(QPainter& painter, const QRect& rect)
{
    // save and restore keep the transform, brush and hints from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    // Maps the 64-unit grid onto rect; a non-square rect stretches the picture.
    painter.scale(rect.width() / 64.0, rect.height() / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x3f, 0xbf));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    QPainterPath bell;
    bell.moveTo(32, 12);
    bell.cubicTo(20, 12, 18, 22, 18, 32);
    bell.lineTo(18, 40);
    bell.lineTo(12, 46);
    bell.lineTo(52, 46);
    bell.lineTo(46, 40);
    bell.lineTo(46, 32);
    bell.cubicTo(46, 22, 44, 12, 32, 12);
    bell.closeSubpath();
    bell.addEllipse(QPointF(32, 11), 3, 3);
    bell.addEllipse(QPointF(32, 50), 5, 5);
    // Winding fill keeps the overlaps filled: the knob spans y 8 to 14 over the bell's top at 12,
    // and the clapper spans 45 to 55 over the rim at 46; even-odd would cut holes there.
    bell.setFillRule(Qt::WindingFill);
    painter.setBrush(QColor(0xff, 0xdd, 0x00));
    painter.drawPath(bell);
    painter.restore();
}

class BellEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        PaintBell(*painter, rect);
    }
    // The engine holds no state, so a clone is a new engine.
    QIconEngine* clone() const override { return new BellEngine; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
};
} // namespace

// QIcon takes ownership of the engine.
QIcon ProgramIcon() { return QIcon(new BellEngine); }
