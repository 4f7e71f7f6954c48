#pragma once

#include <QStringList>

// A work list shared by the main window's operations (the schedule listing, the melody scan and
// choices). Nothing in it outlives the operation that filled it.
extern QStringList ScratchList;
