/*
 * Works by setting QT_QPA_PLATFORM in this process's own environment, where Qt reads it when it
 * picks its platform.
 */
#include "platform/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

bool preferX11UnderWayland()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    return true;
}

} // namespace platform
