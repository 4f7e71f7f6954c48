/*
 * Scans the visible top-level windows for a text field named "Memo"; OpenNotepad takes the first
 * in the order QApplication lists them.
 */
#include "OpenNotepads.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

QList<QWidget*> OpenNotepads()
{
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QPlainTextEdit*>(QStringLiteral("Memo")))
            found.append(window);
    return found;
}

QWidget* OpenNotepad()
{
    const QList<QWidget*> open = OpenNotepads();
    return open.isEmpty() ? nullptr : open.first();
}
