#include "platform/CodePage.h"

#include <QHash>
#include <QTextCodec>
#include <array>

namespace platform {
namespace {
// Lookup tables built once from Qt's codec: the files are read many times a second, and a table
// keeps each byte a single lookup.
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Tables()
    {
        QTextCodec* codec = QTextCodec::codecForName("windows-1251");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = codec ? codec->toUnicode(&c, 1) : QString(QLatin1Char(c));
            const char16_t unit = decoded.size() == 1 ? decoded.at(0).unicode() : u'?';
            toUnicode[byte] = unit;
            if (unit != QChar::ReplacementCharacter && !fromUnicode.contains(unit))
                fromUnicode.insert(unit, c);
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}
} // namespace

QByteArray encodeAnsi(QStringView text)
{
    const Tables& t = tables();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        // A character outside the basic plane is one character, so it becomes one "?".
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        bytes.append(t.fromUnicode.value(unit, '?'));
    }
    return bytes;
}

QString decodeAnsi(QByteArrayView bytes)
{
    const Tables& t = tables();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

} // namespace platform
