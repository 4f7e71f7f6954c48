/*
 * Draws a frameless tooltip-style balloon whose window is cut to its outline. Each setter that
 * changes a value calls rebuild(), which measures the text, asks BalloonOutline for the shape,
 * resizes the window, keeps it on the primary screen and sets the mask. paintEvent then draws the
 * same outline and text. picture() renders that drawing into an image, at one pixel per unit for
 * the mask or at a given device pixel ratio.
 */
#include "ui/Balloon.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QColor BalloonOutlineColour() { return QColor(1, 0, 0); }

Balloon::Balloon(const QString& text, QPoint topLeft, QColor balloonColour, QColor textColour, int pointSize,
                 PointerSide side, bool centred, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), text_(text),
      balloonColour_(balloonColour.isValid() ? balloonColour : QColor(Qt::yellow)),
      textColour_(textColour.isValid() ? textColour : QColor(Qt::black)), pointSize_(qMax(pointSize, 8)),
      side_(side)
{
    // Together with the tooltip flags, showing the balloon takes no focus from the window the user
    // is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // paintEvent fills its whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The text is painted: a screen reader reads it from the name.
    setAccessibleName(text_);
    move(topLeft);
    rebuild();
    // Centring needs the size, which only rebuild() sets, so it comes after it and replaces the
    // topLeft position.
    if (centred) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            move(CentreOn(screen->availableGeometry(), size()));
    }
}

void Balloon::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text_);
    rebuild();
}

void Balloon::setBalloonColour(QColor colour)
{
    if (colour == balloonColour_)
        return;
    balloonColour_ = colour;
    rebuild();
}

void Balloon::setTextColour(QColor colour)
{
    if (colour == textColour_)
        return;
    textColour_ = colour;
    rebuild();
}

void Balloon::setPointSize(int points)
{
    if (points == pointSize_)
        return;
    pointSize_ = points;
    rebuild();
}

void Balloon::setPointerSide(PointerSide side)
{
    if (side == side_)
        return;
    side_ = side;
    rebuild();
}

void Balloon::setRadius(int radius)
{
    if (radius == radius_)
        return;
    // Negative radii become 0; the comparison above is made with the value as passed.
    radius_ = qMax(radius, 0);
    rebuild();
}

void Balloon::setMargin(int margin)
{
    if (margin == margin_)
        return;
    // Margins below 3 become 3.
    margin_ = qMax(margin, 3);
    rebuild();
}

void Balloon::setPointerShape(PointerShape shape)
{
    // Unlike the other setters, it always rebuilds, with the shape as NormalisedPointer gives it
    // back.
    pointer_ = NormalisedPointer(shape);
    rebuild();
}

QFont Balloon::textFont() const
{
    QFont font = this->font();
    font.setPointSize(pointSize_);
    return font;
}

void Balloon::rebuild()
{
    const QFontMetrics metrics(textFont());
    // The label is as wide as the text's advance and one line high.
    const QSize labelSize(metrics.horizontalAdvance(text_), metrics.height());
    shape_ = BalloonOutline(labelSize, radius_, margin_, pointer_, side_);
    // A low text keeps the smaller corners for later, taller texts too.
    radius_ = shape_.radius;
    // A fixed size keeps the window from being resized away from the outline it is cut to.
    setFixedSize(shape_.clientSize);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(KeepOnScreen(pos(), size(), screen->geometry(), screen->availableGeometry()));

    // The mask comes from the same drawing as the picture, at one pixel per unit, so that the
    // window is cut exactly along the outline.
    const QImage shapeImage = picture();
    setMask(QBitmap::fromImage(shapeImage.createAlphaMask()));
    update();
}

QImage Balloon::picture(qreal devicePixelRatio) const
{
    // The image is in device pixels, clientSize times the ratio, while the painter draws in
    // logical units through the device pixel ratio.
    QImage image(shape_.clientSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // Starting transparent, only the pixels the polygon and text cover gain alpha, and those are
    // what createAlphaMask keeps.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBalloon(painter);
    return image;
}

void Balloon::paintBalloon(QPainter& painter) const
{
    painter.setPen(BalloonOutlineColour());
    painter.setBrush(balloonColour_);
    painter.drawPolygon(shape_.outline.constData(), shape_.outline.size());
    painter.setFont(textFont());
    painter.setPen(textColour_);
    const QFontMetrics metrics(textFont());
    // The text box starts at the point the outline left for the label and has the size rebuild()
    // measured, so text and outline agree.
    painter.drawText(QRect(shape_.labelAt, QSize(metrics.horizontalAdvance(text_), metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

void Balloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Outside the mask nothing shows; inside, the balloon covers every pixel.
    painter.fillRect(rect(), balloonColour_);
    paintBalloon(painter);
}
