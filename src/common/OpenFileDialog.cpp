#include "common/OpenFileDialog.h"

#include "common/DialogWindow.h"

#include <QApplication>
#include <QFileDialog>

QString OpenFileFilter(const QString& filter)
{
    const qsizetype bar = filter.indexOf(u'|');
    QString description = bar < 0 ? filter : filter.left(bar);
    const QString patterns = bar < 0 ? QString() : filter.mid(bar + 1);
    const qsizetype open = description.lastIndexOf(QStringLiteral(" ("));
    if (open >= 0)
        description.truncate(open);
    QStringList list;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
        list.append(pattern.trimmed());
    return list.isEmpty() ? description : description + QStringLiteral(" (") + list.join(u' ') + u')';
}

QString SelectOpenFile(const QString& filter, const QString& initialFolder)
{
    if (!DialogWindow::CanShow())
        return QString();
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), initialFolder,
                                        OpenFileFilter(filter));
}
