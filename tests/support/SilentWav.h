#pragma once

#include <QString>

// Writes a WAV file of silence, 8 kHz, 8 bits, one channel, that plays for the given seconds: a
// melody for tests that need one playing for a while. False when it could not be written.
bool WriteSilentWav(const QString& path, int seconds);
