/*
 * Implements the dialog frame that the program builds in code. The constructor fixes the window
 * flags and application modality. addLabel wraps text with WrapText and sizes the label with its
 * font metrics; when the text is taller than the screen allows, it moves the label into a scroll
 * area, and placeOf then reports that area so callers can place controls below it. addOkCancel
 * centres its buttons on the current width, so the client width must be set before it is called.
 * ShowModal centres the window on the primary screen and blocks in exec.
 */
#include "common/DialogWindow.h"

#include "common/TextWrapping.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// The tallest a label may be: the screen's work area less the title bar, a row of buttons and
// the margins around them.
int tallestLabel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 600 is assumed. The floor of 100 keeps a label usable on very short
    // screens; 700 available pixels give 540.
    const int available = screen ? screen->availableGeometry().height() : 600;
    return std::max(100, available - 160);
}
} // namespace

DialogWindow::DialogWindow(const QString& caption)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(caption);
}

// qobject_cast gives null for a plain QCoreApplication or QGuiApplication, or when no application
// object exists.
bool DialogWindow::CanShow() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void DialogWindow::setClientWidth(int width) { setFixedWidth(width); }

void DialogWindow::setClientHeight(int height) { setFixedHeight(height); }

QLabel* DialogWindow::addLabel(int left, int top, int wrapWidth, const QString& text)
{
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(label->font());
    // The lines are the program's own, so that a path breaks only where it must and at a
    // separator (TextWrapping.h).
    const QString shown = WrapText(text, wrapWidth, [&metrics](const QString& piece) {
                              return metrics.horizontalAdvance(piece);
                          }).join(u'\n');
    label->setText(shown);
    // The rectangle is tall enough that the measured height is never limited; only the width is
    // bounded, by wrapWidth.
    const QRect used = metrics.boundingRect(QRect(0, 0, wrapWidth, std::numeric_limits<int>::max() / 2),
                                            Qt::AlignLeft, shown);
    // An empty label still takes one line, so the controls below keep their distance.
    const int height = std::max(used.height(), metrics.height());
    const int tallest = tallestLabel();
    if (height <= tallest) {
        label->setGeometry(left, top, used.width(), height);
        return label;
    }
    auto* frame = new QScrollArea(this);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The label is sized explicitly because the scroll area shows its widget at the widget's own
    // size rather than stretching it.
    label->resize(used.width(), height);
    frame->setWidget(label);
    // The scroll bar's width is added so that it does not cover the wrapped text.
    frame->setGeometry(left, top, used.width() + frame->verticalScrollBar()->sizeHint().width(), tallest);
    return label;
}

QRect DialogWindow::placeOf(const QLabel* label) const
{
    // setWidget reparents the label into the scroll area's viewport, so its parents are searched,
    // stopping at this window.
    for (const QWidget* w = label; w && w != this; w = w->parentWidget())
        if (const auto* frame = qobject_cast<const QScrollArea*>(w))
            return frame->geometry();
    return label->geometry();
}

QPushButton* DialogWindow::addButton(const QString& caption, int left, int top)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(left, top, ButtonWidth, ButtonHeight);
    return button;
}

std::pair<QPushButton*, QPushButton*> DialogWindow::addOkCancel(int top)
{
    // The width is read now: with a width of 256, OK sits at 49 and Отмена at 132, 8 pixels apart.
    const int middle = width() / 2;
    QPushButton* ok = addButton(QStringLiteral("OK"), middle - ButtonWidth - 4, top);
    ok->setDefault(true);
    QPushButton* cancel = addButton(QStringLiteral("Отмена"), middle + 4, top);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return {ok, cancel};
}

void DialogWindow::ShowModal()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    exec();
}
