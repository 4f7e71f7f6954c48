#pragma once

class QCheckBox;

// "Запускать при входе в систему": the box shows whether the desktop starts the program when the
// user logs in, and a click writes or removes that entry for this executable. When the entry
// cannot be written or removed the user is told why and the box goes back.
void BindAutostartSwitch(QCheckBox& box);
