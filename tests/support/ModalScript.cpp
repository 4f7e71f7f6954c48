#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

ModalScript::ModalScript(QList<Step> steps, int limitMs) : steps_(std::move(steps))
{
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, &ModalScript::poll);
    poll_.start();
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &ModalScript::endAll);
    limit_.start(limitMs);
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_ || done_ >= steps_.size())
        return;
    last_ = modal;
    // A step may open a modal window of its own and wait in it; it runs apart from this poll so
    // that the poll goes on serving the window it opened.
    Step step = steps_.at(done_++);
    QTimer::singleShot(0, this, [step, window = QPointer<QWidget>(modal)] {
        if (window)
            step(window);
    });
}

void ModalScript::endAll()
{
    poll_.stop();
    while (QWidget* modal = QApplication::activeModalWidget()) {
        timedOut_ = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->hide();
    }
}
