/*
 * Reads the desktop widget's stored top-left from the settings and moves the frameless widget
 * there, clamped into the primary screen's work area. KeepWidgetAtStoredPlace compares that target
 * with WidgetPlace, so a widget already in place gets no setGeometry call.
 */
#include "ui/WidgetPlacement.h"

#include "shell/ProgramSettings.h"
#include "ui/WorkArea.h"

#include <QWidget>

namespace {
const QString LeftKey = QStringLiteral("Form1.Left");
const QString TopKey = QStringLiteral("Form1.Top");
} // namespace

QPoint StoredWidgetPlace(ProgramSettings& settings)
{
    return QPoint(settings.ReadInteger(LeftKey, 160, false), settings.ReadInteger(TopKey, 0, false));
}

QPoint WidgetPlace(const QWidget& widget) { return widget.geometry().topLeft(); }

void KeepWidgetAtStoredPlace(QWidget& widget, ProgramSettings& settings)
{
    const QPoint place = ClampToWorkArea(StoredWidgetPlace(settings), widget.size(), WorkArea());
    if (WidgetPlace(widget) != place)
        widget.setGeometry(QRect(place, widget.size()));
}
