#pragma once

#include <QDateTime>
#include <QString>
#include <Qt>

// The hidden way into the biography window: fifteen keys, the first typed with Shift, each within
// five seconds of the one before. Other keys in between are ignored. Letters count by the key
// they sit on, so the Russian layout's letter on the same key does as well; digits count from
// the main row and from the keypad alike. Shift is only needed for the first key; typing it again
// with Shift part-way through gives five more seconds and keeps what was typed.
class BiographyKeySequence {
public:
    static constexpr int Steps = 15;
    static constexpr qint64 StepTimeoutMs = 5000;

    // Capital Latin letters and digits, Steps of them.
    explicit BiographyKeySequence(const QString& keys);

    // A key went down (the watcher leaves out keys held down and repeating). True when it
    // completes the sequence, which then starts afresh.
    bool KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QDateTime& now);

    int StepsDone() const { return done_; }

private:
    bool matches(int step, int qtKey, Qt::KeyboardModifiers modifiers) const;

    QString keys_;
    int done_ = 0;
    QDateTime last_;
};
