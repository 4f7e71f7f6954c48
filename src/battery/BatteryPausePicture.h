#pragma once

#include <QPixmap>

// The small picture (32 by 15, transparent around the drawing) that the main window shows at its
// lower right corner while the battery saver pauses the program, drawn for a screen of that
// device pixel ratio, so that it is sharp at any scale.
QPixmap BatteryPausePicture(qreal devicePixelRatio = 1);
