/*
 * Gives Qt's accessibility a fixed role for widgets whose class name is in the table; for other
 * classes or non-widget objects the factory returns null, and Qt looks elsewhere.
 */
#include "ui/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
struct ClassRole {
    const char* className;
    QAccessible::Role role;
};

const ClassRole ClassRoles[] = {
    {"MainWindow", QAccessible::Window},
    {"DesktopWidget", QAccessible::Window},
    {"ReminderPopup", QAccessible::Notification},
    {"Balloon", QAccessible::ToolTip},
};

QAccessibleInterface* AccessibleWithRole(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    for (const auto& [name, role] : ClassRoles)
        if (className == QLatin1String(name))
            return new QAccessibleWidget(widget, role);
    return nullptr;
}
} // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(&AccessibleWithRole); }
