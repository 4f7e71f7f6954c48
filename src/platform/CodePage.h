#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The one-byte code page of the program's files: Windows-1251, shared byte for byte with the
// copies on Windows. A character the code page lacks is written as "?".
QByteArray encodeAnsi(QStringView text);
QString decodeAnsi(QByteArrayView bytes);

} // namespace platform
