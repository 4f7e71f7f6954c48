/*
 * A 20 ms timer polls for the active modal widget. Each poll on a visible dialog records its
 * labels and title, then clicks the matching button or closes the dialog. A dialog still showing
 * after TriesPerDialog polls is closed, and the test fails.
 */
#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {
// How often one dialog is answered before the answerer gives up on it.
constexpr int TriesPerDialog = 20;
} // namespace

DialogAnswerer::DialogAnswerer(const QString& buttonCaption) : answer_(buttonCaption)
{
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::poll);
    timer_.start();
}

void DialogAnswerer::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible())
        return;
    // The same dialog as at the last poll counts up, and a new one restarts at 1. The 21st poll on
    // one dialog, about 0.4 s at 20 ms, gives up.
    triesOnLast_ = dialog == last_ ? triesOnLast_ + 1 : 1;
    last_ = dialog;
    if (triesOnLast_ > TriesPerDialog) {
        const QString caption = dialog->windowTitle();
        dialog->close();
        // A dialog that stays visible after close is deleted later instead.
        if (dialog->isVisible())
            dialog->deleteLater();
        QTest::qFail(
            qPrintable("the dialog \"" + caption + "\" did not close when answered \"" + answer_ + "\""),
            __FILE__, __LINE__);
        return;
    }
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels.append(label->text());
    // Each poll that gets this far adds one entry, and answered() counts these entries.
    texts_.append(labels.join(QLatin1Char('\n')));
    captions_.append(dialog->windowTitle());
    // If the caption is empty, or no visible button carries it, the dialog is closed below.
    if (!answer_.isEmpty())
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == answer_ && button->isVisible()) {
                button->click();
                return;
            }
    dialog->close();
}
