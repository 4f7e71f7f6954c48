#include "common/Dialogs.h"

#include "common/DialogWindow.h"
#include "common/MusicFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

namespace {

bool isBelow(const QString& path, const QString& folder)
{
    if (folder.endsWith(u'/'))
        return path.size() > folder.size() && path.startsWith(folder);
    return path.startsWith(folder + u'/');
}

// Keeps the tree to one folder and what lies below it; the folders above it stay so that the
// tree can reach it, but the view starts below them.
class SubtreeFilter : public QSortFilterProxyModel {
public:
    SubtreeFilter(QFileSystemModel* files, const QString& root) : files_(files), root_(root)
    {
        setSourceModel(files);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (root_.isEmpty())
            return true;
        const QString path = files_->filePath(files_->index(sourceRow, 0, sourceParent));
        return path == root_ || isBelow(path, root_) || isBelow(root_, path);
    }

private:
    QFileSystemModel* files_;
    QString root_;
};

} // namespace

bool SelectFolder(const QString& caption, const QString& prompt, QString& folder)
{
    // A folder that is not there cannot be the root: the whole tree is shown instead.
    const QFileInfo given(folder);
    const QString root =
        !folder.isEmpty() && given.isDir() ? QDir::cleanPath(given.absoluteFilePath()) : QString();
    folder.clear();
    if (!DialogWindow::CanShow())
        return false;

    DialogWindow form(caption.isEmpty() ? QStringLiteral("Дерево папок или файлов") : caption);
    const int windowWidth = 350;
    form.setClientWidth(windowWidth);
    form.setClientHeight(500);
    const int clientWidth = form.width();
    const int clientHeight = form.height();
    const QString shownPrompt = prompt.isEmpty() ? QStringLiteral("Выберите папку:") : prompt;
    QLabel* label = form.addLabel(8, 8, windowWidth - 25, shownPrompt);
    const int labelBottom = label->y() + label->height();

    auto* files = new QFileSystemModel(&form);
    files->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    files->setRootPath(root.isEmpty() ? QDir::rootPath() : root);
    auto* subtree = new SubtreeFilter(files, root);
    subtree->setParent(&form);

    auto* tree = new QTreeView(&form);
    tree->setObjectName(QStringLiteral("ShellTreeView"));
    tree->setModel(subtree);
    tree->setHeaderHidden(true);
    for (int column = 1; column < files->columnCount(); ++column)
        tree->hideColumn(column);
    tree->setGeometry(8, labelBottom + 8, clientWidth - 16, clientHeight - (labelBottom + 8) - 48);
    // A screen reader names the tree by the prompt above it.
    tree->setAccessibleName(shownPrompt);
    const QString start = root.isEmpty() ? QDir::fromNativeSeparators(MusicFolder()) : root;
    if (!root.isEmpty() && root != QDir::rootPath())
        tree->setRootIndex(subtree->mapFromSource(files->index(QFileInfo(root).path())));
    const QModelIndex startIndex = subtree->mapFromSource(files->index(start));
    tree->setCurrentIndex(startIndex);
    tree->expand(startIndex);
    tree->scrollTo(startIndex);
    // The model reads the folders on the way in the background and sorts each a moment after: the
    // folders that come in above the start push it out of view. Once they have settled, it is
    // brought back.
    auto* settle = new QTimer(&form);
    settle->setSingleShot(true);
    settle->setInterval(50);
    QObject::connect(settle, &QTimer::timeout, tree, [=] {
        tree->scrollTo(subtree->mapFromSource(files->index(start)), QAbstractItemView::PositionAtCenter);
    });
    QObject::connect(files, &QFileSystemModel::directoryLoaded, settle, [=](const QString& loaded) {
        if (loaded == start || isBelow(start, loaded))
            settle->start();
    });

    QPushButton* ok = form.addButton(QStringLiteral("OK"), 0, clientHeight - 33);
    ok->move(clientWidth - 2 * ok->width() - 16, ok->y());
    ok->setDefault(true);
    QPushButton* cancel = form.addButton(QStringLiteral("Отмена"), 0, clientHeight - 33);
    cancel->move(clientWidth - cancel->width() - 8, cancel->y());
    QObject::connect(ok, &QPushButton::clicked, &form, [&form] {
        form.b1 = true;
        form.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);

    tree->setFocus();
    form.b1 = false;
    form.ShowModal();
    if (!form.b1)
        return false;
    const QModelIndex chosen = subtree->mapToSource(tree->currentIndex());
    folder = QDir::toNativeSeparators(chosen.isValid() ? files->filePath(chosen) : start);
    return true;
}
