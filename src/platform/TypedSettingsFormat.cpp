/*
 * typedSettingsFormat registers the JSON reader and writer with QSettings on its first call and
 * gives that same format on every later one. Reading flattens each top-level object into
 * "path/name" entries, backslashes becoming slashes; writing splits each key at its last slash and
 * groups the names under their path.
 */
#include "platform/TypedSettingsFormat.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <limits>

namespace platform {
namespace {

QVariant valueOf(const QJsonValue& json)
{
    // Example: 12 becomes a qint32 12, while 3000000000 or 1.5 is left to toVariant.
    if (json.isDouble()) {
        // A fraction gives the fallback, which lies outside the 32-bit range.
        const qint64 whole = json.toInteger(std::numeric_limits<qint64>::max());
        if (whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
            return QVariant(qint32(whole));
    }
    return json.toVariant();
}

bool readTypedFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QJsonDocument document = QJsonDocument::fromJson(device.readAll());
    const QJsonObject keys = document.object();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        // Values under the empty path become keys without a prefix, and "Software\\vermelo" with
        // "Form3Left" reads as "Software/vermelo/Form3Left".
        const QString prefix =
            key.key().isEmpty() ? QString() : QString(key.key()).replace(u'\\', u'/') + u'/';
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            map.insert(prefix + value.key(), valueOf(value.value()));
    }
    return true;
}

bool writeTypedFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject keys;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        // A key without a slash goes under the empty path with its whole name, since mid(0) keeps
        // all of it.
        const qsizetype slash = entry.key().lastIndexOf(u'/');
        const QString keyPath = slash < 0 ? QString() : entry.key().left(slash).replace(u'/', u'\\');
        QJsonObject values = keys.value(keyPath).toObject();
        values.insert(entry.key().mid(slash + 1), QJsonValue::fromVariant(entry.value()));
        keys.insert(keyPath, values);
    }
    return device.write(QJsonDocument(keys).toJson(QJsonDocument::Indented)) >= 0;
}

} // namespace

QSettings::Format typedSettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readTypedFile, writeTypedFile, Qt::CaseSensitive);
    return format;
}

} // namespace platform
