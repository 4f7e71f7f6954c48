#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Plays the user's part in modal windows: each step, in order, acts on the next modal window that
// becomes the active one (a window opened from a modal one, or the one beneath when it closes). A script that
// runs out of steps, or a step that leaves its window open, cannot hang the test: after the time limit every
// modal window still open is ended and timedOut() says so.
class ModalScript : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalScript(QList<Step> steps, int limitMs = 20000);

    int stepsDone() const { return done_; }
    bool timedOut() const { return timedOut_; }

private:
    void poll();
    void endAll();

    QList<Step> steps_;
    int done_ = 0;
    bool timedOut_ = false;
    QPointer<QWidget> last_;
    QTimer poll_;
    QTimer limit_;
};
