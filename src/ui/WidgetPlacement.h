#pragma once

#include <QPoint>

class ProgramSettings;
class QWidget;

// Where the desktop widget stands: "Form1.Left" and "Form1.Top" in the settings, 160 and 0 when
// missing, as the settings were last loaded.
QPoint StoredWidgetPlace(ProgramSettings& settings);

// Where a frameless widget stands: its top left on the screen. This is not pos(), which counts
// the frame a window had before and may still be stale just after the frame went.
QPoint WidgetPlace(const QWidget& widget);

// Puts the frameless widget at its stored place, pulled back into the work area by its own size.
// A widget already there is left alone, so that the refresh does not disturb the window system
// for nothing.
void KeepWidgetAtStoredPlace(QWidget& widget, ProgramSettings& settings);
