#pragma once

#include <QDialog>
#include <QString>
#include <utility>

class QLabel;
class QPushButton;

// The window of every dialog the program builds in code: a fixed frame with a close box only,
// centred on the primary screen, with controls placed by pixel in its client area. Buttons leave
// the answer in the result slots; a window closed with its close box keeps i1 at 0. Escape closes
// it as the close box does (and so as "Отмена", which only closes it too), as on any desktop.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(const QString& caption);

    // False in a process without a widget application (a console tool, a test without one): the
    // dialogs then only log their text and answer as if closed.
    static bool CanShow();

    qint32 i1 = 0;   // the result code
    bool b1 = false; // the folder dialog's confirmation

    // The client area is fixed: the user cannot resize the window.
    void setClientWidth(int width);
    void setClientHeight(int height);

    // A plain-text label at (left, top) that wraps at wrapWidth and is sized to its text: a short
    // text gives a narrow label, a long one wraps and grows in height. CR LF and a lone CR show as
    // line breaks, and a path breaks only where it must (WrapText). A text taller than the screen
    // leaves room for shows in a scrolling frame of that height instead, so that the window and
    // its buttons stay on the screen.
    QLabel* addLabel(int left, int top, int wrapWidth, const QString& text);

    // Where the label takes room in the window: its scrolling frame when it has one.
    QRect placeOf(const QLabel* label) const;

    // A 75 by 25 push button.
    QPushButton* addButton(const QString& caption, int left, int top);

    // "OK" (the default button, pressed by Enter) and "Отмена" centred side by side at top of a
    // window whose client width is set; "Отмена" just closes the window.
    std::pair<QPushButton*, QPushButton*> addOkCancel(int top);

    // Centres the window and runs it in a nested event loop, so the program's timers keep
    // ticking; returns when it has closed.
    void ShowModal();
};
