/*
 * Takes screenshots of the main window, its pop-up and a yes/no dialog on an X display, and checks
 * that no text in them is clipped. initTestCase writes a list of two reminders and builds the
 * window parts from it. mainWindowAndPopup then shows the window and ticks it so the pop-up
 * appears, while dialog needs no reminders. Every test needs the xcb platform and shares parts_,
 * which is released in cleanupTestCase.
 */
#include "DialogAnswerer.h"
#include "MainWindowParts.h"
#include "TestFolder.h"
#include "Waits.h"
#include "WidgetChecks.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"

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
    std::unique_ptr<MainWindowParts> parts_;
    const QString shots = ScreenshotFolder();

    // Processing events and waiting 300 ms let pending repaints land before grabWindow(0) captures
    // the whole screen; a failed save fails the calling test.
    void save(const QString& name)
    {
        QApplication::processEvents();
        QTest::qWait(300);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(screen.save(shots + name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(QGuiApplication::platformName() == "xcb");
        // The meeting is due at 13:00 and this clock reads 13:01 on the same day, one minute
        // later; mainWindowAndPopup sets the same moment again for its own scope.
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 1)));
        SaveList(
            {ReminderLine({"Совещание у директора",
                           NumberText(ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(13, 0)))), "вт",
                           NumberText(ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(13, 0))))}),
             ReminderLine({"Зарядка", NumberText(0.375), "пн, вт, ср, чт, пт", "0"})},
            folder.file("Список памяток.txt"));
        parts_ = std::make_unique<MainWindowParts>(folder.file("Список памяток.txt"),
                                                   MainWindowParts::Widget::Shown);
    }

    void mainWindowAndPopup()
    {
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 1)));
        parts_->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parts_->window, EndToEndWaitMs));
        parts_->window.tick();
        QVERIFY(parts_->popup.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&parts_->popup, EndToEndWaitMs));
        // The screenshot waits for the pop-up's animation to finish, so the pop-up is shown in its
        // final place.
        QTRY_VERIFY_WITH_TIMEOUT(!parts_->popup.animationRunning(), EndToEndWaitMs);
        save("main-window-and-popup.png");
        QCOMPARE(ClippedTexts(&parts_->window).join(" | "), QString());
        QCOMPARE(ClippedTexts(&parts_->popup).join(" | "), QString());

        // The pop-up stands above the main window where they overlap.
        const QPoint inside = parts_->popup.geometry().center();
        QCOMPARE(QApplication::topLevelAt(inside), &parts_->popup);
    }

    void dialog()
    {
        QStringList clipped;
        // YesNoDialog blocks in its own event loop until it is closed, so the check is scheduled
        // before the call and runs 500 ms into that loop; closing the dialog lets the call return.
        QTimer::singleShot(500, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            save("dialog.png");
            clipped = ClippedTexts(modal);
            modal->close();
        });
        YesNoDialog(QString(), "Вы действительно хотите удалить памятку \"Совещание у директора\"?");
        QCOMPARE(clipped.join(" | "), QString());
    }

    void cleanupTestCase() { parts_.reset(); }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
