#pragma once

#include <QIcon>

// The program's icon, a yellow bell on a blue plate, drawn at every size a panel or a window
// asks for so that it stays sharp. The installed ru.vermeev.vermelo.svg shows the same picture.
QIcon ProgramIcon();
