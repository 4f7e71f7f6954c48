/*
 * Decides whether the program may work on the current power and holds the battery threshold in
 * memory. A power change, AllowsWork and SetThreshold all end in Decide, which emits PausedChanged
 * only when the answer turns.
 */
#include "battery/BatteryGate.h"

#include "shell/ProgramSettings.h"

#include <algorithm>

const QString BatteryLevelKey = QStringLiteral("Батарея");

// For example, a stored 150 becomes 100 and -5 becomes 0.
quint8 BatteryThresholdOf(qint32 storedLevel) { return static_cast<quint8>(std::clamp(storedLevel, 0, 100)); }

bool BatteryAllowsWork(const platform::PowerStatus& status, quint8 threshold)
{
    if (status.mains != 0)
        return true;
    if (status.batteryPercent == platform::PowerUnknown)
        return true;
    // The threshold itself already pauses: at 30 percent with threshold 30 this returns false.
    return status.batteryPercent > threshold;
}

BatteryGate::BatteryGate(ProgramSettings& settings, platform::PowerStatusSource& power, QObject* parent)
    : QObject(parent), settings_(settings), power_(power)
{
    connect(&power_, &platform::PowerStatusSource::changed, this, [this] { Decide(power_.read()); });
}

bool BatteryGate::AllowsWork(bool reload)
{
    const platform::PowerStatus status = power_.read();
    // Only on the battery does the threshold change the answer, so on mains the settings are not
    // reread.
    if (reload && status.mains == 0)
        LoadThreshold(true);
    Decide(status);
    return !paused_;
}

void BatteryGate::SetThreshold(qint32 storedLevel)
{
    threshold_ = BatteryThresholdOf(storedLevel);
    Decide(power_.read());
}

void BatteryGate::LoadThreshold(bool load)
{
    SetThreshold(settings_.ReadInteger(BatteryLevelKey, BatteryLevelDefault, load));
}

void BatteryGate::Decide(const platform::PowerStatus& status)
{
    const bool paused = !BatteryAllowsWork(status, threshold_);
    // An unchanged answer sends no signal, so repeated ticks do not repaint the pause picture.
    if (paused == paused_)
        return;
    paused_ = paused;
    emit PausedChanged(paused_);
}
