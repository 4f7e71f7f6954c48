#pragma once

#include <QByteArray>
#include <QString>

// What the build fixes for the updater (CMake cache variables VERMELO_UPDATER_PUBLIC_KEY,
// VERMELO_RELEASED_SIZE and VERMELO_RELEASED_DATE).

// The maker's Ed25519 public key, 32 raw bytes, that every updater must be signed with.
QByteArray MakersPublicKey();

// The size in bytes and the build date (yyyymmdd) of the program file as released.
QString ReleasedProgramSize();
QString ReleasedProgramDate();
