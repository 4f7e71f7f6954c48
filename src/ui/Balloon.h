#pragma once

#include "ui/BalloonOutline.h"

#include <QColor>
#include <QWidget>

// The program's own tooltip and progress bubble: one line of text in a coloured balloon, with
// nothing around it. The window is cut to the balloon's outline with a mask, so it looks the same
// with and without a compositing manager. Every change of text, colour, size or pointer redraws
// it at once, and its size follows the text.
class Balloon : public QWidget {
    Q_OBJECT
public:
    // An invalid balloon colour means yellow, an invalid text colour black; sizes below 8 points
    // become 8. The balloon is placed at topLeft, kept on the screen, or centred on the work area.
    Balloon(const QString& text, QPoint topLeft, QColor balloonColour, QColor textColour, int pointSize,
            PointerSide side, bool centred, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor balloonColour() const { return balloonColour_; }
    void setBalloonColour(QColor colour);
    QColor textColour() const { return textColour_; }
    void setTextColour(QColor colour);
    int pointSize() const { return pointSize_; }
    void setPointSize(int points);
    PointerSide pointerSide() const { return side_; }
    void setPointerSide(PointerSide side);
    int radius() const { return radius_; }
    void setRadius(int radius); // negative becomes 0
    int margin() const { return margin_; }
    void setMargin(int margin); // below 3 becomes 3
    void setPointerShape(PointerShape shape);

    // The outline and size in use, for drawing and for tests.
    const BalloonShape& shape() const { return shape_; }

    // The balloon's picture at the window's size; the see-through part stays transparent.
    QImage picture(qreal devicePixelRatio = 1) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void paintBalloon(QPainter& painter) const;
    QFont textFont() const;

    QString text_;
    QColor balloonColour_;
    QColor textColour_;
    int pointSize_;
    int radius_ = 8;
    int margin_ = 5;
    PointerShape pointer_;
    PointerSide side_;
    BalloonShape shape_;
};

// The colour the outline is drawn in: next to black, so that it stays visible where black would
// be read as see-through.
QColor BalloonOutlineColour();
