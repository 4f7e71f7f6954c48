#pragma once

#include <QSettings>

namespace platform {

// A QSettings file format that keeps strings and whole numbers apart, as the Windows registry
// does, so that a value read back has the type it was written with. The file is JSON: one object
// per key path (sub keys joined by "\"), holding that key's values by name:
//   { "Software\\Gammiks": { "MediaPlayerFlags": "Play" }, "Software\\vermelo": { "Form3Left": 12 } }
// Whole numbers that fit 32 bits read back as int, texts as QString; anything else another program
// put there is kept as it was. A file that is not such JSON reads as empty, so the next write
// replaces it instead of leaving the store unwritable.
QSettings::Format typedSettingsFormat();

} // namespace platform
