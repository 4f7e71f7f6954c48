#include "MainWindowParts.h"
#include "TestFolder.h"
#include "WidgetChecks.h"

#include "melodies/MelodyList.h"
#include "ui/LingeringTooltips.h"
#include "ui/MelodyControls.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {
constexpr int ShowBoundMs = 10000;
} // namespace

// The melody buttons' dialogs and the player's tooltips on a real display server, with Qt's own
// texts in Russian as the program loads them: the dialogs open in the user's music folder, no
// column header or tooltip is cut off, and screenshots are left for a person to look at.
class TestMelodyScreens : public QObject {
    Q_OBJECT

private:
    TestFolder folder;
    QTemporaryDir home;
    QTranslator qtTranslations;
    std::unique_ptr<MainWindowParts> parts_;
    MelodyList melodies_{folder.file("Список песен.txt")};
    // The melody half of the main window, wired as the program wires it.
    std::unique_ptr<MelodyControls> controls_;
    const QString shots = ScreenshotFolder();

    QString music() const { return home.filePath("Музыка"); }

    void save(const QString& name)
    {
        QApplication::processEvents();
        QTest::qWait(300);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shots + name));
    }

    // Clicks the main window's button and runs the check on the modal dialog it opens, from inside
    // that dialog's own event loop; the dialog is closed after the check, passed or failed.
    void inDialogOf(const char* buttonName, const std::function<void(QWidget*)>& check)
    {
        auto* button = parts_->window.findChild<QPushButton*>(buttonName);
        QVERIFY2(button, buttonName);
        bool checked = false;
        QTimer poller;
        poller.setInterval(20);
        connect(&poller, &QTimer::timeout, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            poller.stop();
            check(dialog);
            checked = true;
            dialog->close();
        });
        poller.start();
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, this, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        bound.start(3 * ShowBoundMs);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(checked, qPrintable(QString(buttonName) + ": no dialog came up"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(QGuiApplication::platformName() == "xcb");
        // A Russian desktop's home: its music folder is "Музыка", named in user-dirs.dirs.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QVERIFY(QDir().mkpath(home.filePath(".config")));
        QFile dirs(home.filePath(".config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_MUSIC_DIR=\"$HOME/Музыка\"\n");
        dirs.close();
        for (const char* name : {"Музыка/Утро в лесу.mp3", "Музыка/Капель.mid", "Музыка/Альбом/01 Песня.ogg",
                                 "Документы/письмо.txt"}) {
            QVERIFY(QDir().mkpath(QFileInfo(home.filePath(name)).path()));
            QFile file(home.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(qtTranslations.load(QLocale(QLocale::Russian), "qtbase", "_",
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QApplication::installTranslator(&qtTranslations);
        KeepTooltipsWhileHovered(*qApp);
        parts_ = std::make_unique<MainWindowParts>(folder.file("Список памяток.txt"));
        controls_ = std::make_unique<MelodyControls>(*parts_->window.controls(), melodies_, parts_->settings,
                                                     parts_->desktop);
        parts_->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parts_->window));
    }

    void folderDialogOpensAtTheMusicFolder()
    {
        inDialogOf("newMelodyListButton", [&](QWidget* dialog) {
            auto* tree = dialog->findChild<QTreeView*>("ShellTreeView");
            QVERIFY(tree);
            auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
            QVERIFY(proxy);
            auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
            QCOMPARE(files->filePath(proxy->mapToSource(tree->currentIndex())), music());
            // The music folder's own folders are shown, and it is in view once the folders above it
            // have come in.
            QTRY_COMPARE_WITH_TIMEOUT(proxy->rowCount(tree->currentIndex()), 1, ShowBoundMs);
            const auto inView = [tree] {
                return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()));
            };
            const bool cameIntoView = QTest::qWaitFor(inView, ShowBoundMs);
            save("melody-folder-dialog.png");
            QVERIFY2(cameIntoView, "the music folder is out of view");
        });
    }

    void fileDialogOpensAtTheMusicFolderWithRoomForItsHeaders()
    {
        inDialogOf("addMelodyButton", [&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->directory().absolutePath(), music());
            auto* details = dialog->findChild<QTreeView*>();
            // Only the files a melody can be are offered, and the folders.
            QTRY_COMPARE_WITH_TIMEOUT(details->model()->rowCount(details->rootIndex()), 3, ShowBoundMs);
            QVERIFY(details && details->isVisible());
            QHeaderView* header = details->header();
            const bool allShown = QTest::qWaitFor(
                [&] { return header->length() <= details->viewport()->width(); }, ShowBoundMs);
            save("melody-file-dialog.png");
            QStringList cut;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const QString text = details->model()->headerData(column, Qt::Horizontal).toString();
                if (header->fontMetrics().horizontalAdvance(text) + 8 > header->sectionSize(column))
                    cut.append(text);
            }
            QCOMPARE(cut.join(" | "), QString());
            QVERIFY2(allShown, "the columns run past the view");
        });
    }

    void playerButtonsTellWhatTheyDo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("play") << "playButton"
                              << "Воспроизвести";
        QTest::newRow("pause") << "pauseButton"
                               << "Пауза";
        QTest::newRow("stop") << "stopButton"
                              << "Остановить";
        QTest::newRow("previous") << "previousButton"
                                  << "В начало";
        QTest::newRow("next") << "nextButton"
                              << "В конец";
    }
    void playerButtonsTellWhatTheyDo()
    {
        QFETCH(QString, button);
        QFETCH(QString, tip);
        auto* control = parts_->window.findChild<QToolButton*>(button);
        QVERIFY2(control && control->isVisible(), qPrintable(button));
        // The mouse rests on the button: the pointer is there, and Qt's tooltip wake-up arrives.
        const QPoint inside = control->rect().center();
        QCursor::setPos(control->mapToGlobal(inside));
        QHelpEvent hover(QEvent::ToolTip, inside, control->mapToGlobal(inside));
        QApplication::sendEvent(control, &hover);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), ShowBoundMs);
        QCOMPARE(QToolTip::text(), tip);
        save("player-tooltip-" + button + ".png");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), ShowBoundMs);
    }

    void cleanupTestCase()
    {
        controls_.reset();
        parts_.reset();
    }
};

QTEST_MAIN(TestMelodyScreens)
#include "tst_melodyscreens.moc"
