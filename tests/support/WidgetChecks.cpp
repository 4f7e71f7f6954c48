#include "WidgetChecks.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

void SaveScreenshot(QWidget* window, const QString& fileName)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + fileName);
}

QString OverlappingChildren(const QWidget* window)
{
    QList<const QWidget*> children;
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window) && !child->geometry().isEmpty())
            children.append(child);
    const auto describe = [](const QWidget* widget) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        return widget->objectName();
    };
    QString found;
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            if (children.at(i)->geometry().intersects(children.at(j)->geometry()))
                found += describe(children.at(i)) + QStringLiteral(" / ") + describe(children.at(j)) +
                         QLatin1Char('\n');
    return found;
}

QString ShownCaption(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}
