/*
 * Builds an unsigned 8-bit mono PCM WAV at 8000 samples a second in memory and writes it in one
 * go.
 */
#include "SilentWav.h"

#include <QDataStream>
#include <QFile>

bool WriteSilentWav(const QString& path, int seconds)
{
    const quint32 rate = 8000;
    const quint32 size = rate * static_cast<quint32>(seconds);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // 36 covers the rest of the header up to the samples: 3 seconds give size 24000 and 24036
    // here.
    out << quint32(36 + size);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << size;
    // 0x80 is the middle of the unsigned 8-bit range, so every sample is silence.
    wav.append(QByteArray(static_cast<qsizetype>(size), char(0x80)));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}
