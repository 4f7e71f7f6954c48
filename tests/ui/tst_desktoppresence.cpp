#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "battery/BatteryGate.h"
#include "melodies/SilentPlayer.h"
#include "platform/Autostart.h"
#include "platform/PowerStatus.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/Balloon.h"
#include "ui/DesktopPresence.h"
#include "ui/DesktopWidget.h"
#include "ui/MainWindow.h"
#include "ui/NamePlate.h"
#include "ui/ReminderPopup.h"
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
    ReminderList reminders_;
    SilentPlayer melody_;
    std::unique_ptr<ProgramSettings> settings_;
    std::unique_ptr<platform::PowerStatusSource> power_ = platform::openSystemPowerStatus();
    std::unique_ptr<BatteryGate> battery_;
    std::unique_ptr<RunState> runState_;
    std::unique_ptr<DesktopPresence> desktop_;
    std::unique_ptr<ReminderPopup> popup_;
    std::unique_ptr<MainWindow> window_;

    void start(QPoint stored)
    {
        folder_->write(
            "Программа.ini",
            QStringLiteral("Form1.Left=%1\r\nForm1.Top=%2\r\n").arg(stored.x()).arg(stored.y()).toLatin1());
        settings_ = std::make_unique<ProgramSettings>();
        battery_ = std::make_unique<BatteryGate>(*settings_, *power_);
        runState_ = std::make_unique<RunState>(nullptr, QStringList{});
        desktop_ = std::make_unique<DesktopPresence>(*settings_, [] {});
        desktop_->showWidget();
        popup_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
        window_ = std::make_unique<MainWindow>(*runState_, reminders_, melody_, *popup_, *settings_,
                                               *battery_, *desktop_, [] {});
    }

    QPoint widgetPlace() const { return desktop_->widget().geometry().topLeft(); }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        config_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
        reminders_ = ReminderList(folder_->file("Список памяток.txt"));
    }

    void cleanup()
    {
        window_.reset();
        popup_.reset();
        desktop_.reset();
        runState_.reset();
        battery_.reset();
        settings_.reset();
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
        const QPoint expected = ClampToWorkArea(stored, desktop_->widget().size(), WorkArea());
        QCOMPARE(expected == stored, inside);
        QCOMPARE(widgetPlace(), expected);

        // A place edited by hand is taken at the next refresh.
        folder_->write("Программа.ini", "Form1.Left=300\r\nForm1.Top=40\r\n");
        window_->refreshFromFiles();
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
            desktop_->startUpFinished();
        window_->show();
        window_->controls()->moveWidgetButton->click();
        QVERIFY(!window_->isVisible());
        QVERIFY(desktop_->widget().isMoving());
        QCOMPARE(desktop_->widget().plate().plateHint(),
                 QStringLiteral("Нажмите сюда, чтобы закрепить окно"));

        // While it moves, the refresh leaves it where the user drags it.
        desktop_->widget().setGeometry(QRect(QPoint(320, 250), desktop_->widget().size()));
        window_->refreshFromFiles();
        QCOMPARE(widgetPlace(), QPoint(320, 250));

        desktop_->widget().clickPlate();
        QVERIFY(!desktop_->widget().isMoving());
        QVERIFY(!window_->isVisible());
        const QByteArray saved = folder_->read("Программа.ini");
        QCOMPARE(saved.contains("Form1.Left=320\r\nForm1.Top=250\r\n"), started);
        window_->refreshFromFiles();
        QCOMPARE(widgetPlace(), started ? QPoint(320, 250) : QPoint(200, 150));
    }

    void mainWindowGoesAndComesBack()
    {
        start(QPoint(200, 150));
        QVERIFY(desktop_->trayIcon());
        desktop_->widget().clickPlate();
        QVERIFY(window_->isVisible());
        window_->controls()->backgroundButton->click();
        QVERIFY(!window_->isVisible());
        QVERIFY(desktop_->widget().isVisible());
        emit desktop_->trayIcon()->openWindowRequested();
        QVERIFY(window_->isVisible());
        window_->close();
        QVERIFY(!window_->isVisible());
        window_->showMinimized();
        desktop_->widget().clickPlate();
        QVERIFY(window_->isVisible());
        QVERIFY(!window_->isMinimized());
    }

    void loginStartBoxWritesTheEntry()
    {
        start(QPoint(200, 150));
        QCheckBox* box = window_->controls()->startAtLoginBox;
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
        QCheckBox* box = window_->controls()->startAtLoginBox;
        DialogAnswerer answerer(QStringLiteral("OK"));
        box->click();
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().first().contains(QStringLiteral("Не удалось записать файл автозапуска")));
        QVERIFY(!box->isChecked());
    }

    void playbackShowsOnTheWidgetAndGoesWithTheFile()
    {
        start(QPoint(200, 150));
        QCOMPARE(desktop_->widget().plate().playback().file, QString());
        runState_->writeSlot(1, "/home/user/песня.mp3", false);
        runState_->writeSlot(2, "45000", false);
        runState_->writeSlot(3, "15000", true);
        window_->tick();
        QCOMPARE(desktop_->widget().plate().playback().file, QStringLiteral("/home/user/песня.mp3"));
        QCOMPARE(desktop_->widget().plate().playback().positionText, QStringLiteral("00:00:15,000"));
        runState_->writeSlot(1, QString(), true);
        window_->tick();
        QCOMPARE(desktop_->widget().plate().playback().file, QString());
    }

    void tickHidesTheStatusBalloon()
    {
        start(QPoint(200, 150));
        QVERIFY(desktop_->statusBalloon().isVisible());
        window_->tick();
        QVERIFY(!desktop_->statusBalloon().isVisible());
        desktop_->showStatusHint(QStringLiteral("Загрузка файла"));
        QVERIFY(desktop_->statusBalloon().isVisible());
        QCOMPARE(desktop_->statusBalloon().pointerSide(), PointerSide::TopLeft);
        window_->tick();
        QVERIFY(!desktop_->statusBalloon().isVisible());

        // The scheduler asleep until a moment a minute away still comes to hide it.
        window_->setPolling(false);
        window_->tick();
        QVERIFY(window_->tickInterval() > 1000);
        desktop_->showStatusHint(QStringLiteral("Файл не существует: песня.mp3"));
        QVERIFY(desktop_->statusBalloon().isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(!desktop_->statusBalloon().isVisible(),
                                  "the status balloon stays up while the scheduler sleeps", 5000);
    }
};

QTEST_MAIN(TestDesktopPresence)
#include "tst_desktoppresence.moc"
