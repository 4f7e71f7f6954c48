#pragma once

#include <QString>

// A problem the user must hear about once, not on every tick or every reload: the first report
// shows a message, later ones stay quiet until the problem is over. The message opens after the
// current event, so that no caller is left waiting under an open dialog while timers run.
class ProblemNotice {
public:
    explicit ProblemNotice(QString caption) : caption_(std::move(caption)) {}

    // Shows the text unless this problem was already reported and not cleared since.
    void report(const QString& text);
    // The problem is over: the next report shows again.
    void clear() { active_ = false; }
    bool active() const { return active_; }

private:
    QString caption_;
    bool active_ = false;
};
