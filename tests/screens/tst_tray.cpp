/*
 * Exercises TrayIcon against a real X panel. Each test builds its own icon and waits until the
 * panel has embedded it. It then clicks the embedded widget with synthetic mouse events and
 * watches the icon's signals through QSignalSpy. initTestCase waits for a system tray to become
 * available before any test runs, and screenshots of the icon and its menu are saved for a person
 * to inspect.
 */
#include "Waits.h"

#include "ui/ProgramIcon.h"
#include "ui/TrayIcon.h"

#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

// The tray icon on a real X server with a window manager and a panel: it shows, a double click
// asks for the window, and its menu's exit item asks to leave. Screenshots land in the build
// folder for a person to look at.
class TestTray : public QObject {
    Q_OBJECT

private:
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");

    // Events are processed before grabWindow(0) takes the whole screen, so the latest paint is in
    // the picture.
    void save(const QString& name)
    {
        QApplication::processEvents();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(screen.save(shots + name));
    }

    // The small window the panel embeds for the icon.
    static QWidget* embeddedIcon()
    {
        // Qt's tray widget is found by its class name among the top-level widgets. Only a visible
        // one counts, so null means the icon is not on show yet.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    static bool iconShows(TrayIcon& icon)
    {
        // The icon counts as shown only when its reported geometry is valid and non-empty and, at
        // the same time, the embedded widget is visible.
        const QRect place = icon.systemIcon().geometry();
        return place.isValid() && !place.isEmpty() && embeddedIcon();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), EndToEndWaitMs);
    }

    void iconShowsInThePanel()
    {
        TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
        QTRY_VERIFY_WITH_TIMEOUT(iconShows(icon), EndToEndWaitMs);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(screen.contains(icon.systemIcon().geometry()),
                 "the icon is not on the screen: the panel did not embed it");
        save(QStringLiteral("tray.png"));
    }

    void doubleClickAsksForTheWindow()
    {
        TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
        QTRY_VERIFY_WITH_TIMEOUT(iconShows(icon), EndToEndWaitMs);
        QSignalSpy open(&icon, &TrayIcon::openWindowRequested);
        QSignalSpy exit(&icon, &TrayIcon::exitRequested);
        // The double click goes straight to the embedded widget and must raise openWindowRequested
        // once and exitRequested never.
        QTest::mouseDClick(embeddedIcon(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(open.count(), 1, EndToEndWaitMs);
        QCOMPARE(exit.count(), 0);
    }

    void menuExitAsksToLeave()
    {
        TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
        QTRY_VERIFY_WITH_TIMEOUT(iconShows(icon), EndToEndWaitMs);
        QSignalSpy open(&icon, &TrayIcon::openWindowRequested);
        QSignalSpy exit(&icon, &TrayIcon::exitRequested);

        QTest::mouseClick(embeddedIcon(), Qt::RightButton);
        QTRY_VERIFY_WITH_TIMEOUT(icon.menu()->isVisible(), EndToEndWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(icon.menu(), EndToEndWaitMs));
        save(QStringLiteral("tray-menu.png"));

        // actionGeometry is in the menu's own coordinates, which is what mouseClick on the menu
        // expects, so the item's centre is used unchanged.
        const QRect item = icon.menu()->actionGeometry(icon.exitAction());
        QTest::mouseClick(icon.menu(), Qt::LeftButton, {}, item.center());
        QTRY_COMPARE_WITH_TIMEOUT(exit.count(), 1, EndToEndWaitMs);
        QCOMPARE(open.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!icon.menu()->isVisible(), EndToEndWaitMs);
    }

    void blinkingKeepsTheIconInThePanel()
    {
        TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
        QTRY_VERIFY_WITH_TIMEOUT(iconShows(icon), EndToEndWaitMs);
        // As the asserts below show, two refreshes with true leave the picture blank and a third
        // brings it back. The check during the blank phase proves that the icon still keeps its
        // place in the panel.
        icon.refresh(true);
        icon.refresh(true);
        QVERIFY(!icon.iconShown());
        // The blank picture keeps the icon's place, so the panel does not jump.
        QVERIFY(iconShows(icon));
        icon.refresh(true);
        QVERIFY(icon.iconShown());
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
