/*
 * Paints the desktop widget's face in one piece: the title plate on top and the playback strip
 * below it, with a window mask that cuts away the plate's rounded corners. Two children cover the
 * halves without painting: a button for the keyboard and screen readers, and a label for the
 * strip's text. Mouse clicks pass through them to the face, which emits plateClicked itself.
 * showPlayback keeps the last strip and repaints only the strip, and only when a field changed.
 * The tooltip is chosen by the half under the mouse and is tied to that half's rectangle.
 */
#include "ui/NamePlate.h"

#include "common/TextRoutines.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
// Corner radius in pixels, shared by the outline and, less 2, by the focus ring.
constexpr int PlateRadius = 8;
// Also sets the second strip line's top: 8 * 2 + 1 = 17 pixels below the strip's top.
constexpr int StripPointSize = 8;

QRect plateRect() { return QRect(QPoint(0, 0), NamePlate::plateSize()); }
// The strip starts where the plate ends: y 25 to 55 on a 151-wide face.
QRect stripRect() { return QRect(QPoint(0, NamePlate::plateSize().height()), NamePlate::stripSize()); }

QPainterPath plateOutline()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(plateRect()), PlateRadius, PlateRadius);
    return path;
}

// Every field counts, so a change in the text alone still repaints the strip.
bool samePlayback(const PlaybackStrip& a, const PlaybackStrip& b)
{
    return a.file == b.file && a.positionMs == b.positionMs && a.lengthMs == b.lengthMs &&
           a.positionText == b.positionText && a.lengthText == b.lengthText;
}

// The name as a button. It paints nothing: the face shows it, and the focus around it.
class NameButton : public QAbstractButton {
public:
    explicit NameButton(QWidget* face) : QAbstractButton(face)
    {
        // Mouse clicks fall through to the face, so the button's own clicked comes only from the
        // keyboard or click().
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Painting nothing leaves the face's drawing visible under the button.
    void paintEvent(QPaintEvent*) override {}

    void keyPressEvent(QKeyEvent* event) override
    {
        // Space presses a button of its own accord; Enter, as on any default button, does too.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusInEvent(event);
        // The focus ring belongs to the face's paintEvent, so the face must repaint the button's
        // area; otherwise the ring would not appear, or would linger.
        parentWidget()->update(geometry());
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusOutEvent(event);
        parentWidget()->update(geometry());
    }
};

// The strip's text as a label. It paints nothing: the face shows it.
class StripLabel : public QLabel {
public:
    explicit StripLabel(QWidget* face) : QLabel(face)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Plain text keeps a file name containing '<' or '&' from being read as markup.
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

void PaintFocus(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xff, 0xee, 0x00), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Inset by 2.5 so the one-pixel dotted line falls on pixel centres, inside the plate's edge.
    painter.drawRoundedRect(QRectF(plateRect()).adjusted(2.5, 2.5, -2.5, -2.5), PlateRadius - 2,
                            PlateRadius - 2);
    painter.restore();
}
} // namespace

int PlayedWidth(qint64 positionMs, qint64 lengthMs, int stripWidth)
{
    // A length of 0 would divide by zero; the bar then counts as unplayed.
    if (lengthMs == 0)
        return 0;
    // Example: position 30000 of 120000 on width 151 gives 0.25 × 151 = 37.75, which rounds to 38;
    // 200000 gives 251.7, which is clamped to 153.
    const double share = static_cast<double>(positionMs) / static_cast<double>(lengthMs) * stripWidth;
    // Beyond either end the bar looks the same, and the bound keeps a wild slot value in range.
    return static_cast<int>(std::nearbyint(std::clamp(share, -2.0, stripWidth + 2.0)));
}

QFont NamePlate::stripFont()
{
    // The style hint lets a sans-serif face stand in where that family is not installed.
    QFont font(QStringLiteral("MS Sans Serif"), StripPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void PaintNamePlate(QPainter& painter, const QString& title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole rectangle is blue: the see-through corners are cut by the window's shape, and
    // blue behind them keeps the plate's edge clean where the shape's steps meet the curve.
    painter.fillRect(plateRect(), QColor(0x1f, 0x3f, 0xbf));
    QFont font = painter.font();
    font.setBold(true);
    // The title is 25 − 8 = 17 pixels high, leaving 4 pixels above and below it.
    font.setPixelSize(plateRect().height() - 8);
    painter.setFont(font);
    painter.setPen(QColor(0xff, 0xee, 0x00));
    painter.drawText(plateRect(), Qt::AlignCenter, title);
    painter.restore();
}

void PaintPlaybackStrip(QPainter& painter, const PlaybackStrip& strip)
{
    const QRect area = stripRect();
    painter.save();
    // The strip is drawn from its own origin, so its coordinates start at 0.
    painter.translate(area.topLeft());
    const int width = area.width();
    painter.fillRect(QRect(0, 0, width, area.height()), Qt::white);
    if (!strip.file.isEmpty()) {
        const int played = PlayedWidth(strip.positionMs, strip.lengthMs, width);
        // The bar is 3 pixels high: red up to the played x and green after it, so a played width
        // of 0 is all green and the full width is all red.
        if (played > 0)
            painter.fillRect(QRect(0, 0, played, 3), QColor(Qt::red));
        if (played < width)
            painter.fillRect(QRect(played, 0, width - played, 3), QColor(Qt::green));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(1, 0, 0));
        // The 3-pixel mark is centred on the played x; at the clamp limits of −2 or width + 2 it
        // sits just outside the strip.
        painter.drawEllipse(QRectF(played - 1, 0, 3, 3));
        painter.setRenderHint(QPainter::Antialiasing, false);

        painter.setFont(NamePlate::stripFont());
        painter.setPen(QColor(0x80, 0, 0));
        const QRect textArea(0, 3, width, area.height() - 3);
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FileNameOf(strip.file));
        // The second line, "position/length", starts at y 17, below the file name that starts at y
        // 3.
        painter.drawText(QRect(0, StripPointSize * 2 + 1, width, area.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         strip.positionText + QLatin1Char('/') + strip.lengthText);
    }
    painter.restore();
}

NamePlate::NamePlate(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title), nameButton_(new NameButton(this)), stripLabel_(new StripLabel(this))
{
    setFixedSize(plateSize().width(), plateSize().height() + stripSize().height());
    // Every pixel is filled by the two halves, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The mask removes the plate's corner pixels from the widget, so clicks and painting there
    // reach what lies behind it.
    setMask(shape());
    nameButton_->setGeometry(plateRect());
    nameButton_->setAccessibleName(title_);
    connect(nameButton_, &QAbstractButton::clicked, this, &NamePlate::plateClicked);
    stripLabel_->setGeometry(stripRect());
    stripLabel_->hide();
    // Sets the first hint, and the button's accessible description with it.
    setMoving(false);
}

QRegion NamePlate::shape()
{
    // Drawn without smoothing at one pixel per unit, so the region follows the plate's edge.
    QImage image(plateSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillPath(plateOutline(), Qt::black);
    painter.end();
    // Only pixels the path painted enter the alpha mask; the strip's full rectangle is added below
    // the plate.
    return QRegion(QBitmap::fromImage(image.createAlphaMask())) + QRegion(stripRect());
}

void NamePlate::setMoving(bool moving)
{
    plateHint_ = moving ? QStringLiteral("Нажмите сюда, чтобы закрепить окно")
                        : QStringLiteral("Нажмите на это слово, появится окно \"%1\"").arg(title_);
    nameButton_->setAccessibleDescription(plateHint_);
}

void NamePlate::showPlayback(const PlaybackStrip& strip)
{
    if (samePlayback(strip, strip_))
        return;
    strip_ = strip;
    // The label is hidden while no file plays, so screen readers skip an empty strip; its two
    // lines match the painted text.
    stripLabel_->setVisible(!strip_.file.isEmpty());
    stripLabel_->setText(strip_.file.isEmpty()
                             ? QString()
                             : FileNameOf(strip_.file) + QLatin1Char('\n') + strip_.positionText +
                                   QLatin1Char('/') + strip_.lengthText);
    // Only the strip is repainted; the plate stays as it is.
    update(stripRect());
}

void NamePlate::clearPlayback() { showPlayback(PlaybackStrip()); }

void NamePlate::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Each half is painted only when the dirty rectangle touches it.
    if (event->rect().intersects(plateRect())) {
        PaintNamePlate(painter, title_);
        if (nameButton_->hasFocus())
            PaintFocus(painter);
    }
    if (event->rect().intersects(stripRect()))
        PaintPlaybackStrip(painter, strip_);
}

void NamePlate::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the plate counts; releases over the strip emit nothing.
    if (event->button() == Qt::LeftButton && plateRect().contains(event->position().toPoint()))
        emit plateClicked();
    QWidget::mouseReleaseEvent(event);
}

bool NamePlate::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const bool overPlate = plateRect().contains(help->pos());
        // Over the strip the hint is the full path; with no file it is empty, and any tooltip
        // showing is hidden.
        const QString hint = overPlate ? plateHint_ : strip_.file;
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap), this,
                               overPlate ? plateRect() : stripRect(), toolTipDuration());
        // The event counts as handled either way, so the base class never shows a tooltip of its
        // own.
        return true;
    }
    return QWidget::event(event);
}
