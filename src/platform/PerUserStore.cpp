#include "platform/PerUserStore.h"

#include "platform/TypedSettingsFormat.h"

namespace platform {
namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!overridePath().isEmpty())
        return std::make_unique<QSettings>(overridePath(), typedSettingsFormat());
    return openSystemPerUserStore();
}

// QSettings joins sub keys with "/"; the registry's own separator is "\".
QString settingsKey(const QString& keyPath, const QString& valueName)
{
    return QString(keyPath).replace(u'\\', u'/') + u'/' + valueName;
}

} // namespace

QVariant readPerUserValue(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty())
        return {};
    const QVariant value = openStore()->value(settingsKey(keyPath, valueName));
    // The registry gives a DWORD as a signed or an unsigned number depending on the system.
    if (value.typeId() == QMetaType::UInt)
        return QVariant(qint32(value.toUInt()));
    return value;
}

void writePerUserValue(const QString& keyPath, const QString& valueName, const QVariant& value)
{
    if (valueName.isEmpty())
        return;
    openStore()->setValue(settingsKey(keyPath, valueName), value);
}

void overridePerUserStore(const QString& filePath) { overridePath() = filePath; }

} // namespace platform
