/*
 * Ties a check box to the login autostart entry: it starts as the entry stands, and a click writes
 * or removes it.
 */
#include "ui/AutostartSwitch.h"

#include "common/Dialogs.h"
#include "platform/Autostart.h"

#include <QCheckBox>
#include <QCoreApplication>

void BindAutostartSwitch(QCheckBox& box)
{
    box.setChecked(platform::startsAtLogin());
    QObject::connect(&box, &QCheckBox::clicked, &box, [&box](bool checked) {
        if (platform::setStartAtLogin(checked, QCoreApplication::applicationFilePath()))
            return;
        // On failure the box is set from the entry's actual state, then the message names its
        // path.
        box.setChecked(platform::startsAtLogin());
        const QString where = platform::autostartEntryPath();
        ShowMessageBox(QString(), checked
                                      ? QStringLiteral("Не удалось записать файл автозапуска:\r\n") + where
                                      : QStringLiteral("Не удалось удалить файл автозапуска:\r\n") + where);
    });
}
