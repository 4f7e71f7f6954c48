#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>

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
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels.append(label->text());
    texts_.append(labels.join(QLatin1Char('\n')));
    captions_.append(dialog->windowTitle());
    if (!answer_.isEmpty())
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == answer_ && button->isVisible()) {
                button->click();
                return;
            }
    dialog->close();
}
