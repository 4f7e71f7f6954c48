/*
 * Turns a platform power status into the battery dialog's text and colour, picking the colour from
 * the charge and from whether mains power is reported.
 */
#include "battery/BatteryStatusLine.h"

namespace {
const QColor Black(0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
} // namespace

BatteryStatusLine BatteryStatusLineOf(const platform::PowerStatus& status)
{
    if (status.batteryPercent == platform::PowerUnknown)
        return {QStringLiteral("Нет информации о батарее!"), Black};
    const int percent = status.batteryPercent;
    QString suffix;
    QColor colour = Black;
    // A mains value other than 0 or 1 leaves the suffix empty, so 75 % shows as "75% " with a
    // trailing space.
    if (status.mains == 0) {
        suffix = QStringLiteral("(питание от батареи)");
        colour = percent >= 50 ? Green : Red;
    } else if (status.mains == 1) {
        suffix = QStringLiteral("(питание от сети)");
        colour = percent >= 30 ? Blue : Green;
    }
    return {QStringLiteral("%1% %2").arg(percent).arg(suffix), colour};
}
