#pragma once

#include <QRegion>
#include <QWidget>

class QAbstractButton;
class QLabel;

// What the playback strip shows: the file being played, its position and length in milliseconds
// and both as text. An empty file leaves the strip plain white.
struct PlaybackStrip {
    QString file;
    qint64 positionMs = 0;
    qint64 lengthMs = 0;
    QString positionText;
    QString lengthText;
};

// The x where the played part of the bar ends on a strip this wide: the played share of the
// width, rounded half to even; 0 for a length of 0. A position beyond the length reaches past the
// strip's end, bounded to just beyond it.
int PlayedWidth(qint64 positionMs, qint64 lengthMs, int stripWidth);

// The desktop widget's face, 151 × 55 pixels: the program's name in yellow on a blue plate with
// rounded corners, and below it the playback strip: a red and green bar with a position mark,
// the file's name and "position/length". Everything is drawn, so it stays sharp at any scale.
// The corners beside the plate are not part of the widget (see shape()).
//
// For the keyboard and screen readers the name is a button named by the title, which Space or
// Enter presses once the widget has the focus, and the strip, while a melody plays, a label with
// its two lines of text.
class NamePlate : public QWidget {
    Q_OBJECT
public:
    explicit NamePlate(const QString& title, QWidget* parent = nullptr);

    static QSize plateSize() { return {151, 25}; }
    static QSize stripSize() { return {151, 30}; }

    // The widget's outline as a region of its own coordinates: the rounded plate and the strip.
    // A top-level window holding the plate sets it as its mask, moved by the plate's position.
    static QRegion shape();

    // The hint over the name plate says what a click does: open the main window, or, while the
    // widget is being moved, pin it again.
    void setMoving(bool moving);
    QString plateHint() const { return plateHint_; }

    // Redraws the strip when what it shows changed; the hint over the strip is the file's path.
    void showPlayback(const PlaybackStrip& strip);
    void clearPlayback();
    const PlaybackStrip& playback() const { return strip_; }

    // The font of the strip's texts.
    static QFont stripFont();

    // What the keyboard and screen readers reach: the name and, while a melody plays, the strip.
    QAbstractButton& nameButton() const { return *nameButton_; }
    QLabel& stripLabel() const { return *stripLabel_; }

signals:
    // A left click on the name plate.
    void plateClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString title_;
    QString plateHint_;
    PlaybackStrip strip_;
    // Stand-ins over the two halves of the face, which is painted in one piece; the mouse goes
    // through them to the face, as before.
    QAbstractButton* nameButton_;
    QLabel* stripLabel_;
};

// Both halves of the face, painted at the painter's origin.
void PaintNamePlate(QPainter& painter, const QString& title);
void PaintPlaybackStrip(QPainter& painter, const PlaybackStrip& strip);
