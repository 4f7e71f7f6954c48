#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

// Answers the program's modal dialogs while a test runs, the way a user would: it waits for a
// modal window, clicks the button with the given caption (or closes the window when the caption
// is empty) and remembers the texts it saw. A dialog that its answer does not close (a refused
// input, a missing button) would keep the test waiting for ever: after a few tries it is closed
// and the test fails with the dialog's caption.
class DialogAnswerer : public QObject {
    Q_OBJECT
public:
    explicit DialogAnswerer(const QString& buttonCaption = QString());

    void setAnswer(const QString& buttonCaption) { answer_ = buttonCaption; }
    int answered() const { return texts_.size(); }
    // The visible label texts of each dialog answered, joined by newlines.
    const QStringList& texts() const { return texts_; }
    const QStringList& captions() const { return captions_; }

private:
    void poll();

    QString answer_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int triesOnLast_ = 0;
    QStringList texts_;
    QStringList captions_;
};
