#pragma once

#include <QString>

// Where the dialogs that look for melodies open: the user's music folder (the desktop's
// XDG_MUSIC_DIR, such as "~/Музыка" on a Russian desktop, "~/Music" by default) when it exists,
// otherwise the home folder. In the system's own form.
QString MusicFolder();
