#include "common/OpenFileDialog.h"

#include "common/DialogWindow.h"
#include "common/MusicFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <iterator>

namespace {

// Qt 6 asks for the type of a folder or drive under a context that its Russian translation does
// not cover yet, so folders showed as "Folder"; the dialog's own context has the same words
// translated.
class TranslatedFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QCoreApplication::translate("QFileDialog", "Drive");
        if (info.isFile())
            return QFileIconProvider::type(info);
        if (info.isDir())
            return QCoreApplication::translate("QFileDialog", "Folder");
        if (info.isSymLink())
            return QCoreApplication::translate("QFileDialog", "Shortcut");
        return QCoreApplication::translate("QFileDialog", "Unknown");
    }
};

// The longest name of a file type the filter offers, as the details view shows it.
QString longestTypeName(const QString& filter)
{
    const QMimeDatabase types;
    QString longest;
    for (const QString& pattern : filter.section(u'|', 1).split(u';', Qt::SkipEmptyParts)) {
        const QString comment = types
                                    .mimeTypeForFile(QStringLiteral("x") + pattern.trimmed().mid(1),
                                                     QMimeDatabase::MatchExtension)
                                    .comment();
        if (comment.size() > longest.size())
            longest = comment;
    }
    return longest;
}

// Qt's own dialog sizes its columns for English; "Дата изменения", the names of the file types
// and a date in the user's format need more room. Run once the dialog is laid out: each column
// gets the room of its header and of a long value, and the dialog widens, within the screen, to
// show them all. A desktop's native dialog has no such view and is left alone.
void makeRoomForColumns(QFileDialog& dialog, const QString& filter)
{
    auto* details = dialog.findChild<QTreeView*>();
    if (!details || !details->isVisible())
        return;
    QHeaderView* header = details->header();
    const QLocale locale = QLocale::system();
    const QDateTime longDate(QDate(2024, 12, 28), QTime(23, 58, 58));
    const QString longValues[] = {QString(), locale.formattedDataSize(1000 * 1024 * 1024),
                                  longestTypeName(filter), locale.toString(longDate, QLocale::ShortFormat)};
    const QFontMetrics metrics(details->font());
    const int cellMargins = 4 * details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    // A very long type name is cut rather than pushing the other columns off the screen.
    const int widest = metrics.horizontalAdvance(QLatin1Char('x')) * 30;
    for (int column = 1; column < header->count(); ++column) {
        int needed = header->sectionSizeHint(column);
        if (column < int(std::size(longValues)))
            needed = std::max(needed,
                              std::min(widest, metrics.horizontalAdvance(longValues[column]) + cellMargins));
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
    const int missing = header->length() - details->viewport()->width();
    if (missing <= 0)
        return;
    const QRect room = dialog.screen()->availableGeometry();
    const int frame = dialog.frameGeometry().width() - dialog.width();
    QRect placed(0, 0, std::min(dialog.width() + missing, room.width() - frame), dialog.height());
    placed.moveCenter(dialog.geometry().center());
    placed.moveLeft(std::max(room.left() + frame / 2,
                             std::min(placed.left(), room.right() - frame / 2 - placed.width())));
    dialog.setGeometry(placed);
}

} // namespace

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
    QFileDialog dialog(QApplication::activeWindow(), QString(),
                       initialFolder.isEmpty() ? MusicFolder() : initialFolder, OpenFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    TranslatedFileTypes fileTypes;
    dialog.setIconProvider(&fileTypes);
    QTimer::singleShot(0, &dialog, [&dialog, &filter] { makeRoomForColumns(dialog, filter); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
