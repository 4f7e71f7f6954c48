#include "ui/LingeringTooltips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <limits>

namespace {
// Gives a control that has no display time of its own the longest one, just before its tooltip is
// asked for: controls from designer files and those made later are covered alike.
class TooltipDisplayTime : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->toolTipDuration() < 0)
                control->setToolTipDuration(std::numeric_limits<int>::max());
        }
        return false;
    }
};
} // namespace

void KeepTooltipsWhileHovered(QCoreApplication& application)
{
    application.installEventFilter(new TooltipDisplayTime(&application));
}
