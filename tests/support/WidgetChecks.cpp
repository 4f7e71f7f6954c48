/*
 * Checks a window's layout as a person sees it, by child geometry and caption widths, and saves
 * screenshots into a folder kept apart for each device pixel ratio.
 */
#include "WidgetChecks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

QString ScreenshotFolder()
{
    // SCREENSHOT_DIR is a string literal given by the build.
    QString folder = QStringLiteral(SCREENSHOT_DIR "/");
    const qreal ratio = qGuiApp->devicePixelRatio();
    // A ratio of 2 gives "<dir>/x2/"; a ratio of 1 adds nothing.
    if (ratio != 1)
        folder += QStringLiteral("x%1/").arg(ratio);
    // Made on every call, so a caller never finds it missing.
    QDir().mkpath(folder);
    return folder;
}

void SaveScreenshot(QWidget* window, const QString& fileName)
{
    window->grab().save(ScreenshotFolder() + fileName);
}

QString OverlappingChildren(const QWidget* window)
{
    QList<const QWidget*> children;
    // Only direct children that are visible inside the window and have an area take part.
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window) && !child->geometry().isEmpty())
            children.append(child);
    // Labels and buttons are named by their captions, anything else by its object name.
    const auto describe = [](const QWidget* widget) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        return widget->objectName();
    };
    QString found;
    // Each unordered pair is checked once; rectangles that only share an edge do not intersect.
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            if (children.at(i)->geometry().intersects(children.at(j)->geometry()))
                found += describe(children.at(i)) + QStringLiteral(" / ") + describe(children.at(j)) +
                         QLatin1Char('\n');
    return found;
}

QStringList ClippedTexts(const QWidget* window)
{
    const auto width = [](const QWidget* control, const QString& text) {
        // TextShowMnemonic leaves the underline marker out of the width.
        return control->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    };
    QStringList clipped;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Wrapped or multi-line labels are skipped, since their width does not bound one line.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            label->text().contains(QLatin1Char('\n')) || label->text().contains(QLatin1Char('\r')))
            continue;
        if (width(label, label->text()) > label->contentsRect().width())
            clipped.append(label->objectName() + QStringLiteral(": ") + label->text());
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // Room for margins: 4 pixels, the icon plus 4 more, and 16 for a check box's box; a
        // 60-pixel caption with a 16-pixel icon needs 84.
        int needed = width(button, button->text()) + 4;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (qobject_cast<const QCheckBox*>(button))
            needed += 16;
        if (needed > button->width())
            clipped.append(button->objectName() + QStringLiteral(": ") + button->text());
    }
    return clipped;
}

QString ShownCaption(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An "&" makes the next character be taken as it is, so "&&" gives "&" and "&OK" gives
        // "OK"; a final "&" stays.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}
