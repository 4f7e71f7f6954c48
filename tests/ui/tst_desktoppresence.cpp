#include "DialogAnswerer.h"
#include "MainWindowParts.h"
#include "TestFolder.h"

#include "platform/Autostart.h"
#include "ui/Balloon.h"
#include "ui/DesktopWidget.h"
#include "ui/NamePlate.h"
#include "ui/TrayIcon.h"
#include "ui/WorkArea.h"
#include "ui_MainWindow.h"

#include <QTemporaryDir>
#include <QtTest>

// The program's life on the desktop as the main window wires it: where the widget stands and
// when its place is stored, how the main window goes and comes back, and the login-start box.
class TestDesktopPresence : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<MainWindowParts> parts_;

    void start(QPoint stored)
    {
        folder_->write(
            "Программа.ini",
            QStringLiteral("Form1.Left=%1\r\nForm1.Top=%2\r\n").arg(stored.x()).arg(stored.y()).toLatin1());
        parts_ = std::make_unique<MainWindowParts>(folder_->file("Список памяток.txt"),
                                                   MainWindowParts::Widget::Shown);
    }

    QPoint widgetPlace() const { return parts_->desktop.widget().geometry().topLeft(); }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        config_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    }

    void cleanup()
    {
        parts_.reset();
        qunsetenv("XDG_CONFIG_HOME");
        config_.reset();
        folder_.reset();
    }

    void widgetStandsAtItsStoredPlaceWithinTheWorkArea_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<bool>("inside");
        QTest::newRow("inside") << QPoint(200, 150) << true;
        QTest::newRow("beyond the right and bottom edges") << QPoint(100000, 100000) << false;
        QTest::newRow("left of and above the screen") << QPoint(-500, -40) << false;
    }

    void widgetStandsAtItsStoredPlaceWithinTheWorkArea()
    {
        QFETCH(QPoint, stored);
        QFETCH(bool, inside);
        start(stored);
        const QPoint expected = ClampToWorkArea(stored, parts_->desktop.widget().size(), WorkArea());
        QCOMPARE(expected == stored, inside);
        QCOMPARE(widgetPlace(), expected);

        // A place edited by hand is taken at the next refresh.
        folder_->write("Программа.ini", "Form1.Left=300\r\nForm1.Top=40\r\n");
        parts_->window.refreshFromFiles();
        QCOMPARE(widgetPlace(), QPoint(300, 40));
    }

    void pinningStoresThePlaceOnlyAfterStartUp_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("during start-up: nothing stored") << false;
        QTest::newRow("after start-up: stored") << true;
    }

    void pinningStoresThePlaceOnlyAfterStartUp()
    {
        QFETCH(bool, started);
        start(QPoint(200, 150));
        if (started)
            parts_->desktop.startUpFinished();
        parts_->window.show();
        parts_->window.controls()->moveWidgetButton->click();
        QVERIFY(!parts_->window.isVisible());
        QVERIFY(parts_->desktop.widget().isMoving());
        QCOMPARE(parts_->desktop.widget().plate().plateHint(),
                 QStringLiteral("Нажмите сюда, чтобы закрепить окно"));

        // While it moves, the refresh leaves it where the user drags it.
        parts_->desktop.widget().setGeometry(QRect(QPoint(320, 250), parts_->desktop.widget().size()));
        parts_->window.refreshFromFiles();
        QCOMPARE(widgetPlace(), QPoint(320, 250));

        parts_->desktop.widget().clickPlate();
        QVERIFY(!parts_->desktop.widget().isMoving());
        QVERIFY(!parts_->window.isVisible());
        const QByteArray saved = folder_->read("Программа.ini");
        QCOMPARE(saved.contains("Form1.Left=320\r\nForm1.Top=250\r\n"), started);
        parts_->window.refreshFromFiles();
        QCOMPARE(widgetPlace(), started ? QPoint(320, 250) : QPoint(200, 150));
    }

    // The icon comes with the widget, in the same turn of the start-up, before the main window
    // and its refresh from the files exist.
    void theTrayIconComesWithTheWidget()
    {
        ProgramSettings settings;
        DesktopPresence desktop(settings, [] {});
        QVERIFY(!desktop.trayIcon());
        desktop.showOnDesktop();
        QVERIFY(desktop.widget().isVisible());
        QVERIFY(desktop.trayIcon());
        QVERIFY(desktop.trayIcon()->systemIcon().isVisible());
        QVERIFY(desktop.trayIcon()->iconShown());
    }

    // A click on the widget's name or the tray's "Открыть окно" before the main window exists
    // opens it once start-up has built it; one on "Передвинуть окно" in between cancels that.
    void anEarlyClickOpensTheMainWindowWhenItIsBuilt_data()
    {
        QTest::addColumn<bool>("thenMoved");
        QTest::addColumn<bool>("opened");
        QTest::newRow("clicked") << false << true;
        QTest::newRow("clicked, then moved") << true << false;
    }

    void anEarlyClickOpensTheMainWindowWhenItIsBuilt()
    {
        QFETCH(bool, thenMoved);
        QFETCH(bool, opened);
        ProgramSettings settings;
        DesktopPresence desktop(settings, [] {});
        desktop.showOnDesktop();
        emit desktop.trayIcon()->openWindowRequested();
        if (thenMoved)
            desktop.startMovingWidget();
        QWidget window;
        desktop.setMainWindow(&window, [] {});
        QCOMPARE(window.isVisible(), opened);
    }

    void mainWindowGoesAndComesBack()
    {
        start(QPoint(200, 150));
        QVERIFY(parts_->desktop.trayIcon());
        parts_->desktop.widget().clickPlate();
        QVERIFY(parts_->window.isVisible());
        parts_->window.controls()->backgroundButton->click();
        QVERIFY(!parts_->window.isVisible());
        QVERIFY(parts_->desktop.widget().isVisible());
        emit parts_->desktop.trayIcon()->openWindowRequested();
        QVERIFY(parts_->window.isVisible());
        parts_->window.close();
        QVERIFY(!parts_->window.isVisible());
        parts_->window.showMinimized();
        parts_->desktop.widget().clickPlate();
        QVERIFY(parts_->window.isVisible());
        QVERIFY(!parts_->window.isMinimized());
    }

    void loginStartBoxWritesTheEntry()
    {
        start(QPoint(200, 150));
        QCheckBox* box = parts_->window.controls()->startAtLoginBox;
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(platform::startsAtLogin());
        QVERIFY(QFile::exists(config_->path() + "/autostart/vermelo.desktop"));
        box->click();
        QVERIFY(!platform::startsAtLogin());
    }

    void loginStartBoxGoesBackWhenTheEntryCannotBeWritten()
    {
        // A file where the autostart folder should be: the folder cannot be made.
        QFile blocker(config_->path() + "/autostart");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        start(QPoint(200, 150));
        QCheckBox* box = parts_->window.controls()->startAtLoginBox;
        DialogAnswerer answerer(QStringLiteral("OK"));
        box->click();
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().first().contains(QStringLiteral("Не удалось записать файл автозапуска")));
        QVERIFY(!box->isChecked());
    }

    // Slot 1 names the file in the Windows form; the widget and the status bar show it as the file
    // here, or as stored when no folder here stands for its drive (a file another computer plays).
    void playbackShowsOnTheWidgetAndGoesWithTheFile_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the system drive") << "C:\\home\\user\\песня.mp3"
                                          << "/home/user/песня.mp3";
        QTest::newRow("native, as older copies wrote it") << "/home/user/песня.mp3"
                                                          << "/home/user/песня.mp3";
        QTest::newRow("a drive this computer lacks") << "Z:\\Музыка\\песня.mp3"
                                                     << "Z:\\Музыка\\песня.mp3";
    }

    void playbackShowsOnTheWidgetAndGoesWithTheFile()
    {
        QFETCH(QString, slot);
        QFETCH(QString, shown);
        start(QPoint(200, 150));
        QCOMPARE(parts_->desktop.widget().plate().playback().file, QString());
        parts_->runState.writeSlot(1, slot, false);
        parts_->runState.writeSlot(2, "45000", false);
        parts_->runState.writeSlot(3, "15000", true);
        parts_->window.tick();
        QCOMPARE(parts_->desktop.widget().plate().playback().file, shown);
        QCOMPARE(parts_->window.controls()->statusBar->currentMessage(), "Файл: " + shown);
        QCOMPARE(parts_->desktop.widget().plate().playback().positionText, QStringLiteral("00:00:15,000"));
        parts_->runState.writeSlot(1, QString(), true);
        parts_->window.tick();
        QCOMPARE(parts_->desktop.widget().plate().playback().file, QString());
    }

    // The loading splash goes at the first tick; a status message stays for its time whoever asks
    // to hide it, and goes at the tick after that.
    void aStatusMessageStaysItsTimeThenTheTickHidesIt()
    {
        start(QPoint(200, 150));
        Balloon& balloon = parts_->desktop.statusBalloon();
        QVERIFY(balloon.isVisible());
        parts_->window.tick();
        QVERIFY(!balloon.isVisible());

        parts_->desktop.showStatusHint(QStringLiteral("Загрузка файла: песня.mp3"));
        QVERIFY(balloon.isVisible());
        QCOMPARE(balloon.pointerSide(), PointerSide::TopLeft);
        parts_->window.tick();
        parts_->desktop.hideStatusHint();
        parts_->window.tick();
        QVERIFY(balloon.isVisible());
        // A new message replaces it and has its own time.
        parts_->desktop.showStatusHint(QStringLiteral("Файл не существует: песня.mp3"));
        QCOMPARE(balloon.text(), QStringLiteral("Файл не существует: песня.mp3"));
        QVERIFY(parts_->desktop.statusHintHold().holding());
        parts_->desktop.statusHintHold().release();
        QVERIFY(balloon.isVisible());
        parts_->window.tick();
        QVERIFY(!balloon.isVisible());
        QCOMPARE(balloon.text(), QString());
    }

    // The end of a message's time wakes the sleeping scheduler for the tick that hides it.
    void aStatusMessageGoesWhileTheSchedulerSleeps()
    {
        start(QPoint(200, 150));
        parts_->window.setPolling(false);
        parts_->window.tick();
        QVERIFY(parts_->window.tickInterval() > StatusHintHold::ShortestShowingMs);
        Balloon& balloon = parts_->desktop.statusBalloon();
        parts_->desktop.showStatusHint(QStringLiteral("Файл не существует: песня.mp3"));
        QVERIFY(balloon.isVisible());
        QSignalSpy released(&parts_->desktop.statusHintHold(), &StatusHintHold::released);
        QVERIFY2(released.wait(30000), "the status message's time never ended");
        QTRY_VERIFY2_WITH_TIMEOUT(!balloon.isVisible(),
                                  "the status balloon stays up while the scheduler sleeps", 30000);
    }
};

QTEST_MAIN(TestDesktopPresence)
#include "tst_desktoppresence.moc"
