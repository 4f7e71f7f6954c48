#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Announces, as it happens, that the wall clock has jumped: it was set, or the computer has woken
// from sleep. Where the system cannot tell, it never announces anything, and only comparing the
// clocks finds the jump.
class ClockChanges : public QObject {
    Q_OBJECT
public:
    explicit ClockChanges(QObject* parent = nullptr);
    ~ClockChanges() override;

    // True when the system tells this process of clock changes.
    bool available() const { return handle_ >= 0; }

signals:
    void changed();

private:
    void arm();
    void consume();

    int handle_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
