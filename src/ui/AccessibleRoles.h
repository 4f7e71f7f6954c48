#pragma once

// Roles that a screen reader cannot tell from the program's own window classes, which Qt knows
// only as plain widgets: the main window and the desktop widget are windows, the reminder pop-up
// is a notification, which a screen reader reads out as it appears, and the balloon is a tooltip.
// Applies to every such window made from now on.
void InstallAccessibleRoles();
