#pragma once

#include <QList>

class QWidget;

// The notepad windows that are on the screen now (the schedule listing and the melody list open
// one), found by their text field.
QList<QWidget*> OpenNotepads();
// The first of them, or null when none is open.
QWidget* OpenNotepad();
