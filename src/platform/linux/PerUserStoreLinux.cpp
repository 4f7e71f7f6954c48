/*
 * Opens the per-user store as registry/HKEY_CURRENT_USER.json in the user's generic config folder,
 * in the typed JSON format.
 */
#include "platform/PerUserStore.h"

#include "platform/TypedSettingsFormat.h"

#include <QStandardPaths>

namespace platform {

std::unique_ptr<QSettings> openSystemPerUserStore()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/registry/HKEY_CURRENT_USER.json"),
                                       typedSettingsFormat());
}

} // namespace platform
