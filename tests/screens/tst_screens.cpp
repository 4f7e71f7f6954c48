#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "battery/BatteryGate.h"
#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "melodies/SilentPlayer.h"
#include "platform/Clock.h"
#include "platform/PowerStatus.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/DesktopPresence.h"
#include "ui/MainWindow.h"
#include "ui/ReminderPopup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

// The windows as a user sees them on a real display server: screenshots of the main window, the
// pop-up on top of it and a dialog, and a check that no caption is cut off.
class TestScreens : public QObject {
    Q_OBJECT

private:
    TestFolder folder;
    ReminderList reminders_{folder.file("Список памяток.txt")};
    SilentPlayer melody_;
    std::unique_ptr<ProgramSettings> settings_;
    std::unique_ptr<platform::PowerStatusSource> power_ = platform::openSystemPowerStatus();
    std::unique_ptr<BatteryGate> battery_;
    std::unique_ptr<RunState> runState_;
    std::unique_ptr<DesktopPresence> desktop_;
    std::unique_ptr<ReminderPopup> popup_;
    std::unique_ptr<MainWindow> window_;
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");

    void save(const QString& name)
    {
        QApplication::processEvents();
        QTest::qWait(300);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(screen.save(shots + name));
    }

    // Every caption of a single-line label or button fits the control it stands in.
    static QStringList clippedTexts(const QWidget* window)
    {
        QStringList clipped;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
                label->text().contains('\n') || label->text().contains('\r'))
                continue;
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                clipped.append(label->objectName() + ": " + label->text());
        }
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            int needed = button->fontMetrics().horizontalAdvance(button->text()) + 4;
            if (!button->icon().isNull())
                needed += button->iconSize().width() + 4;
            if (qobject_cast<const QCheckBox*>(button))
                needed += 16;
            if (needed > button->width())
                clipped.append(button->objectName() + ": " + button->text());
        }
        return clipped;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(QGuiApplication::platformName() == "xcb");
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 1)));
        SaveList(
            {ReminderLine({"Совещание у директора",
                           NumberText(ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(13, 0)))), "вт",
                           NumberText(ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(13, 0))))}),
             ReminderLine({"Зарядка", NumberText(0.375), "пн, вт, ср, чт, пт", "0"})},
            folder.file("Список памяток.txt"));
        settings_ = std::make_unique<ProgramSettings>();
        battery_ = std::make_unique<BatteryGate>(*settings_, *power_);
        runState_ = std::make_unique<RunState>(nullptr, QStringList{});
        desktop_ = std::make_unique<DesktopPresence>(*settings_, [] {});
        desktop_->showWidget();
        popup_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
        window_ = std::make_unique<MainWindow>(*runState_, reminders_, melody_, *popup_, *settings_,
                                               *battery_, *desktop_, [] {});
    }

    void mainWindowAndPopup()
    {
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 1)));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->tick();
        QVERIFY(popup_->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(popup_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!popup_->animationRunning(), 5000);
        save("main-window-and-popup.png");
        QCOMPARE(clippedTexts(window_.get()).join(" | "), QString());
        QCOMPARE(clippedTexts(popup_.get()).join(" | "), QString());

        // The pop-up stands above the main window where they overlap.
        const QPoint inside = popup_->geometry().center();
        QCOMPARE(QApplication::topLevelAt(inside), popup_.get());
    }

    void dialog()
    {
        QStringList clipped;
        QTimer::singleShot(500, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            save("dialog.png");
            clipped = clippedTexts(modal);
            modal->close();
        });
        YesNoDialog(QString(), "Вы действительно хотите удалить памятку \"Совещание у директора\"?");
        QCOMPARE(clipped.join(" | "), QString());
    }

    void cleanupTestCase()
    {
        window_.reset();
        popup_.reset();
        desktop_.reset();
        runState_.reset();
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
