#include "MainWindowParts.h"
#include "ModalScript.h"
#include "OpenNotepads.h"
#include "TestFolder.h"
#include "WidgetChecks.h"

#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "melodies/MelodyList.h"
#include "platform/CodePage.h"
#include "ui/DesktopWidget.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {
void Press(QWidget* window, const QString& caption)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (ShownCaption(button->text()) == caption && button->isVisible()) {
            button->click();
            return;
        }
    QFAIL(qPrintable("no button " + caption));
}

} // namespace

// The main window's melody half and its settings buttons, driven through the buttons as a user
// drives them, with the dialogs they open answered: what counts is what the files hold afterwards,
// and what the window and the program then go by.
class TestMelodyControls : public QObject {
    Q_OBJECT

private:
    static constexpr int WaitMs = 10000;

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<QTemporaryDir> music_;
    std::unique_ptr<MainWindowParts> parts_;

    QString listFile() const { return folder_->file(MelodyListFileName()); }
    QStringList listed() const
    {
        QStringList lines;
        LoadList(lines, listFile());
        return lines;
    }
    Ui::MainWindow& ui() const { return *parts_->window.controls(); }

    // A file of the user's music, as the list stores it once added.
    QString musicFile(const QString& name) const
    {
        const QString path = music_->filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("RIFF");
        return path;
    }
    static QString entryOf(const QString& file) { return WithDrivePlaceholder(PortablePath(file)); }

    void start(const QStringList& melodies)
    {
        QVERIFY(SaveList(melodies, listFile()));
        parts_ = std::make_unique<MainWindowParts>(folder_->file("Список памяток.txt"),
                                                   MainWindowParts::Widget::Shown);
        parts_->watchFiles();
        parts_->desktop.startUpFinished();
        QCOMPARE(parts_->melodies.entries(), melodies);
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        music_ = std::make_unique<QTemporaryDir>();
        folder_->write("Программа.ini",
                       platform::encodeAnsi(u"Form1.Left=200\r\nForm1.Top=150\r\nБатарея=80\r\n"
                                            u"Гаммикс=..\\Gammiks\\Gammiks.exe\r\n"));
    }

    void cleanup()
    {
        parts_.reset();
        music_.reset();
        folder_.reset();
    }

    // "Новый список мелодий": the audio files below the chosen folder join the list in its
    // portable form, and the program picks from them at once; a second time adds nothing and
    // says how many were listed already.
    void aFolderAddsItsMelodiesOnce()
    {
        start({"?:\\Music\\Утро.mp3"});
        const QStringList added = {entryOf(musicFile("a.wav")), entryOf(musicFile("глубже/b.mp3"))};
        musicFile("notes.txt");
        const auto chooseMusic = [this](QWidget* window) {
            auto* tree = window->findChild<QTreeView*>(QStringLiteral("ShellTreeView"));
            QVERIFY(tree);
            auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
            auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
            tree->setCurrentIndex(proxy->mapFromSource(files->index(music_->path())));
            Press(window, QStringLiteral("OK"));
        };

        ModalScript first({chooseMusic});
        ui().newMelodyListButton->click();
        QCOMPARE(first.stepsDone(), 1);
        QVERIFY(!first.timedOut());
        QStringList expected = QStringList{"?:\\Music\\Утро.mp3"} + added;
        QStringList now = listed();
        now.sort();
        expected.sort();
        QCOMPARE(now, expected);
        QTRY_COMPARE_WITH_TIMEOUT(parts_->melodies.entries().size(), 3, WaitMs);

        QString told;
        ModalScript again({chooseMusic, [&told](QWidget* message) {
                               for (const QLabel* label : message->findChildren<QLabel*>())
                                   told += label->text();
                               message->close();
                           }});
        ui().newMelodyListButton->click();
        QCOMPARE(again.stepsDone(), 2);
        QVERIFY(told.contains(QStringLiteral("Невозможно добавить 2 файла из-за наличия в списке!")));
        QCOMPARE(listed().size(), 3);
    }

    // "Добавить мелодию": the chosen file is appended to the list file and taken into the list;
    // a file already listed is refused with a message.
    void aChosenMelodyIsAddedOnce()
    {
        start({"?:\\Music\\Утро.mp3"});
        const QString file = musicFile("Капель.mid");
        const auto chooseFile = [&file](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            QMetaObject::invokeMethod(dialog, "accept");
        };
        ModalScript script({chooseFile});
        ui().addMelodyButton->click();
        QCOMPARE(script.stepsDone(), 1);
        QCOMPARE(listed(), QStringList({"?:\\Music\\Утро.mp3", entryOf(file)}));
        QTRY_COMPARE_WITH_TIMEOUT(parts_->melodies.entries(), listed(), WaitMs);

        QString told;
        ModalScript again({chooseFile, [&told](QWidget* message) {
                               for (const QLabel* label : message->findChildren<QLabel*>())
                                   told += label->text();
                               message->close();
                           }});
        ui().addMelodyButton->click();
        QCOMPARE(again.stepsDone(), 2);
        QVERIFY(told.contains(QStringLiteral("Поскольку этот файл имеется в списке.")));
        QCOMPARE(listed().size(), 2);
    }

    // "Удалить мелодию" removes the entry chosen by its file name; "Удалить группу мелодий" the
    // entries between two numbers. Each is saved at once.
    void melodiesAreDeletedOneByOneAndByNumbers()
    {
        start({"?:\\Music\\Утро.mp3", ".\\Мелодии\\Капель.mid", "D:\\Вечер.wav", "?:\\Music\\Ночь.mp3",
               "?:\\Music\\Полдень.mp3"});
        ModalScript one({[](QWidget* window) {
            auto* list = window->findChild<QComboBox*>(QStringLiteral("ComboBox"));
            QVERIFY(list);
            QCOMPARE(list->count(), 5);
            QCOMPARE(list->itemText(1), QStringLiteral("Капель.mid"));
            list->setCurrentIndex(1);
            Press(window, QStringLiteral("OK"));
        }});
        ui().deleteMelodyButton->click();
        QCOMPARE(one.stepsDone(), 1);
        QCOMPARE(listed(), QStringList({"?:\\Music\\Утро.mp3", "D:\\Вечер.wav", "?:\\Music\\Ночь.mp3",
                                        "?:\\Music\\Полдень.mp3"}));

        ModalScript group({[](QWidget* window) {
            auto* low = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit1"));
            auto* high = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit2"));
            QVERIFY(low && high);
            QCOMPARE(high->text().trimmed(), QStringLiteral("4"));
            low->setText(QStringLiteral("2"));
            high->setText(QStringLiteral("3"));
            Press(window, QStringLiteral("OK"));
        }});
        ui().deleteMelodyGroupButton->click();
        QCOMPARE(group.stepsDone(), 1);
        QCOMPARE(listed(), QStringList({"?:\\Music\\Утро.mp3", "?:\\Music\\Полдень.mp3"}));
        QTRY_COMPARE_WITH_TIMEOUT(parts_->melodies.entries(), listed(), WaitMs);
    }

    // "Посмотреть список мелодий": the list in a notepad, which saves to the list file.
    void theListShowsInANotepadThatSavesIt()
    {
        start({"?:\\Music\\Утро.mp3", "D:\\Вечер.wav"});
        ui().showMelodiesButton->click();
        QWidget* notepad = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notepad = OpenNotepad()) != nullptr, WaitMs);
        auto* memo = notepad->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
        QCOMPARE(memo->toPlainText().split('\n').mid(0, 2),
                 QStringList({"?:\\Music\\Утро.mp3", "D:\\Вечер.wav"}));
        memo->setPlainText(QStringLiteral("D:\\Вечер.wav"));
        for (QAction* action : notepad->findChild<QMenuBar*>()->findChildren<QAction*>())
            if (ShownCaption(action->text()) == QStringLiteral("Сохранить"))
                action->trigger();
        QCOMPARE(listed(), QStringList({"D:\\Вечер.wav"}));
        QTRY_COMPARE_WITH_TIMEOUT(parts_->melodies.entries(), QStringList({"D:\\Вечер.wav"}), WaitMs);
        notepad->close();
    }

    // "Отключить звуковые сигналы": a click saves the switch together with the widget's place as
    // it stands, also while the user is still moving it.
    void theSoundSwitchSavesTheWidgetWhereItStands()
    {
        start({});
        QCOMPARE(ui().companionPathEdit->text(), QStringLiteral("..\\Gammiks\\Gammiks.exe"));
        ui().moveWidgetButton->click();
        DesktopWidget& widget = parts_->desktop.widget();
        widget.setGeometry(QRect(QPoint(320, 250), widget.size()));
        ui().soundOffBox->click();
        const QByteArray saved = folder_->read("Программа.ini");
        QVERIFY2(saved.contains("Form1.Left=320\r\nForm1.Top=250\r\n"), saved.constData());
        QVERIFY(saved.contains("CheckBox11.Checked=1\r\n"));
        ui().soundOffBox->click();
        QVERIFY(folder_->read("Программа.ini").contains("CheckBox11.Checked=0\r\n"));
        QVERIFY(ui().companionPathEdit->text() == QStringLiteral("..\\Gammiks\\Gammiks.exe"));
    }

    // "Обновление программы...": the updater's window, whose "Сохранить и закрыть это окно"
    // keeps the user's consent in the settings.
    void theUpdaterButtonOpensItsWindow()
    {
        start({});
        ModalScript script({[](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Обновление программ"));
            auto* consent = window->findChild<QCheckBox*>(QStringLiteral("CheckBox"));
            QVERIFY(consent);
            QVERIFY(!consent->isChecked());
            consent->setChecked(true);
            Press(window, QStringLiteral("Сохранить и закрыть это окно"));
        }});
        ui().updaterButton->click();
        QCOMPARE(script.stepsDone(), 1);
        QVERIFY(!script.timedOut());
        QVERIFY(folder_->read("Программа.ini").contains(platform::encodeAnsi(u"Обновление=1\r\n")));
    }

    // "Экономия батареи...": once the dialog closes, the settings are read again and the scheduler
    // ticks, so a level changed meanwhile counts at once. On the battery at 90 %, another copy
    // raised the level to 100 while the dialog was open: the program pauses as it closes.
    void theBatterySaverCountsAtOnce()
    {
        start({});
        parts_->power.status = {0, 90};
        // Only what the button does may notice the change: the scheduler sleeps, nothing polls.
        parts_->fileWatch.reset();
        parts_->window.setPolling(false);
        parts_->window.tick();
        QVERIFY(ui().batteryPausePicture->isHidden());
        ModalScript script({[this](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Работа программы от уровня заряда батареи"));
            folder_->write("Программа.ini", platform::encodeAnsi(u"Батарея=100\r\n"));
            window->close();
        }});
        ui().batteryButton->click();
        QCOMPARE(script.stepsDone(), 1);
        QVERIFY(!ui().batteryPausePicture->isHidden());
        QVERIFY(!parts_->window.tickPending());
    }
};

QTEST_MAIN(TestMelodyControls)
#include "tst_melodycontrols.moc"
