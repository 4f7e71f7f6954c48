#pragma once

#include "platform/PowerStatus.h"

#include <QObject>
#include <QString>

class ProgramSettings;

// The settings key of the battery level at or below which the program pauses on the battery.
extern const QString BatteryLevelKey; // "Батарея"
// What a missing or unreadable level means: pause whenever the battery runs the computer.
constexpr qint32 BatteryLevelDefault = 100;

// The level as the gate holds it: a percentage, so a stored value outside 0 to 100 is taken as
// the nearer end instead of wrapping around.
quint8 BatteryThresholdOf(qint32 storedLevel);

// The decision itself: work on mains power or when the system cannot tell, and on the battery
// only while the charge is above the threshold (an unknown charge lets the program work).
bool BatteryAllowsWork(const platform::PowerStatus& status, quint8 threshold);

// The gate the scheduler tick asks before it does anything. It keeps the threshold in memory,
// loaded from the settings by the main window's settings refresh and set by the battery dialog.
// It decides again whenever the power status or the threshold changes, and says when the answer
// turns, so that the pause picture and the sleeping scheduler follow at once.
class BatteryGate : public QObject {
    Q_OBJECT
public:
    BatteryGate(ProgramSettings& settings, platform::PowerStatusSource& power, QObject* parent = nullptr);

    // The scheduler's question, asked at the start of every tick (without reload). With reload,
    // and only when the battery runs the computer, the threshold is read from the settings first.
    bool AllowsWork(bool reload = false);

    // The gate's last answer, inverted; false before the first.
    bool IsPaused() const { return paused_; }

    quint8 Threshold() const { return threshold_; }
    // A new level takes effect at once: the gate decides again.
    void SetThreshold(qint32 storedLevel);

    // threshold := "Батарея" from the settings (default 100); load rereads the settings file.
    // The main window's settings refresh calls it with load, as its first read.
    void LoadThreshold(bool load);

    platform::PowerStatus ReadPowerStatus() { return power_.read(); }

signals:
    void PausedChanged(bool paused);

private:
    void Decide(const platform::PowerStatus& status);

    ProgramSettings& settings_;
    platform::PowerStatusSource& power_;
    quint8 threshold_ = 0;
    bool paused_ = false;
};
