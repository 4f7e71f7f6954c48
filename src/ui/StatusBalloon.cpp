#include "ui/StatusBalloon.h"

#include "ui/WorkArea.h"

#include <QApplication>
#include <QPalette>
#include <QRandomGenerator>

std::unique_ptr<Balloon> ShowLoadingBalloon(const QString& title)
{
    // Colour value 2 rather than black: black text would read as see-through.
    auto balloon =
        std::make_unique<Balloon>(QStringLiteral("Загрузка программы \"%1\"").arg(title), QPoint(0, 0),
                                  QColor(Qt::yellow), QColor(2, 0, 0), 10, PointerSide::None, true);
    balloon->show();
    return balloon;
}

QPoint StatusBalloonPlace(const QRect& widgetFrame, QSize balloonSize, const QRect& workArea)
{
    return ClampToWorkArea(QPoint(widgetFrame.left() + 30, widgetFrame.top() + widgetFrame.height() + 5),
                           balloonSize, workArea);
}

QList<QColor> StatusBalloonColours()
{
    const QPalette palette = QApplication::palette();
    return {QColor(Qt::red),
            QColor(Qt::green),
            QColor(Qt::yellow),
            QColor(Qt::magenta),
            QColor(Qt::cyan),
            QColor(Qt::white),
            palette.color(QPalette::Base),
            palette.color(QPalette::Button)};
}

void ShowStatusHint(Balloon& balloon, const QWidget& desktopWidget, const QString& text)
{
    balloon.move(StatusBalloonPlace(desktopWidget.frameGeometry(), balloon.size(), WorkArea()));
    if (balloon.isVisible() && balloon.text() == text)
        return;
    const QList<QColor> colours = StatusBalloonColours();
    balloon.setBalloonColour(colours.at(QRandomGenerator::global()->bounded(colours.size())));
    balloon.show();
    balloon.setText(text);
    // The new text may have changed the size the place was clamped with.
    balloon.move(StatusBalloonPlace(desktopWidget.frameGeometry(), balloon.size(), WorkArea()));
    // The balloon reports on long operations that hold the event loop: draw it now, not when
    // the operation returns.
    balloon.repaint();
}

void HideStatusHint(Balloon& balloon)
{
    balloon.hide();
    balloon.setText(QString());
    balloon.setPointerSide(PointerSide::TopLeft);
}

StatusHintHold::StatusHintHold()
{
    timer_.setSingleShot(true);
    timer_.setInterval(ShortestShowingMs);
    // A coarse timer may end up to 5 % early: the message is promised its full time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StatusHintHold::release);
}

void StatusHintHold::start() { timer_.start(); }

void StatusHintHold::release()
{
    timer_.stop();
    emit released();
}
