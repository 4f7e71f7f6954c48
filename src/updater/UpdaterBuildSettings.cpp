#include "updater/UpdaterBuildSettings.h"

// The key below belongs to no one: its private half was destroyed when it was made, so a build
// that keeps it refuses every updater. A release sets the maker's own key.
#ifndef VERMELO_UPDATER_PUBLIC_KEY
#define VERMELO_UPDATER_PUBLIC_KEY "9cca596433924ae98abf19e38ff60d889fe44d16a0b43ce38a3f1b9d4d67dce9"
#endif
#ifndef VERMELO_RELEASED_SIZE
#error "VERMELO_RELEASED_SIZE is not set by the build"
#endif
#ifndef VERMELO_RELEASED_DATE
#error "VERMELO_RELEASED_DATE is not set by the build"
#endif

QByteArray MakersPublicKey() { return QByteArray::fromHex(VERMELO_UPDATER_PUBLIC_KEY); }

QString ReleasedProgramSize() { return QStringLiteral(VERMELO_RELEASED_SIZE); }

QString ReleasedProgramDate() { return QStringLiteral(VERMELO_RELEASED_DATE); }
