/*
 * Opens the whole current-user registry hive as the per-user settings store.
 */
#include "platform/PerUserStore.h"

namespace platform {

std::unique_ptr<QSettings> openSystemPerUserStore()
{
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
}

} // namespace platform
