#pragma once

#include "platform/PowerStatus.h"

#include <QColor>
#include <QString>

// The battery dialog's status line: what the system reports, coloured so that a glance tells
// whether the charge is comfortable.
struct BatteryStatusLine {
    QString text;
    QColor colour;
};

// "Нет информации о батарее!" in black while the charge is unknown; otherwise «75% (питание от
// батареи)»: on the battery green from 50 % up and red below, on mains power blue from 30 % up
// and green below, with an unknown mains status no suffix and black.
BatteryStatusLine BatteryStatusLineOf(const platform::PowerStatus& status);
