/*
 * Checks the tray icon wrapper where no notification area is present. It covers the length rule
 * for the tip, the three-entry context menu with its screen-reader name and keyboard letters, and
 * which activations ask for the window. It also checks the visible and blank frames the icon
 * alternates while announcing, and that the program icon draws transparent in its corner and
 * opaque at its centre at several sizes. Each test builds its own TrayIcon from a fresh
 * ProgramIcon, and the blinking test reads the rendered pixmap rather than trusting the reported
 * state alone.
 */
#include "WidgetChecks.h"

#include "ui/ProgramIcon.h"
#include "ui/TrayIcon.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

// The tray icon's menu, tip and blinking, without a notification area: the program must work
// the same where no panel shows icons.
class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    void tipText_data();
    void tipText();
    void menu();
    void menuItemsEmitTheirRequests();
    void blinksOnlyWhileAnnouncing();
    void programIconIsDrawnAtAnySize();
};

void TestTrayIcon::tipText_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("expected");
    // Sixty identical characters form a shared prefix, so the rows differ only in their tail: 63
    // characters in all pass unchanged, while 64 or more become the first 60 plus three dots,
    // which is 63 characters again.
    const QString sixty(60, u'ж');
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("title") << QStringLiteral("Вермело") << QStringLiteral("Вермело");
    QTest::newRow("63 characters stay") << sixty + "абв" << sixty + "абв";
    QTest::newRow("64 characters are cut to 60 and dots") << sixty + "абвг" << sixty + "...";
    QTest::newRow("much longer") << sixty + QString(500, u'ы') << sixty + "...";
}

void TestTrayIcon::tipText()
{
    QFETCH(QString, tip);
    QFETCH(QString, expected);
    // The free function and the setter are held to the same expectation, so the icon applies
    // exactly TrayTipText's cut.
    QCOMPARE(TrayTipText(tip), expected);
    TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
    icon.setTip(tip);
    QCOMPARE(icon.tip(), expected);
}

void TestTrayIcon::menu()
{
    TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
    // With no tip set, the tip is the title given to the constructor.
    QCOMPARE(icon.tip(), QStringLiteral("Вермело"));
    const QList<QAction*> actions = icon.menu()->actions();
    QCOMPARE(actions.size(), 3);
    // Captions are compared through ShownCaption because the raw text carries an ampersand for the
    // keyboard letter, as checked below.
    QCOMPARE(ShownCaption(actions.at(0)->text()), QStringLiteral("Открыть окно \"Вермело\""));
    QCOMPARE(icon.menu()->defaultAction(), actions.at(0));
    QVERIFY(actions.at(0)->font().bold());
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(ShownCaption(actions.at(2)->text()), QStringLiteral("Выход из программы"));
    // A screen reader names the menu; an underlined letter chooses each item from the keyboard.
    QCOMPARE(icon.menu()->accessibleName(), QStringLiteral("Вермело"));
    QVERIFY(actions.at(0)->text().contains(u'&'));
    QVERIFY(actions.at(2)->text().contains(u'&'));
    QCOMPARE(icon.systemIcon().contextMenu(), icon.menu());
}

void TestTrayIcon::menuItemsEmitTheirRequests()
{
    TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
    QSignalSpy open(&icon, &TrayIcon::openWindowRequested);
    QSignalSpy exit(&icon, &TrayIcon::exitRequested);
    icon.openAction()->trigger();
    QCOMPARE(open.count(), 1);
    QCOMPARE(exit.count(), 0);
    icon.exitAction()->trigger();
    QCOMPARE(exit.count(), 1);
    // Only a double click asks for the window; a single click (Trigger) and the context activation
    // leave the count at two.
    emit icon.systemIcon().activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(open.count(), 2);
    emit icon.systemIcon().activated(QSystemTrayIcon::Trigger);
    emit icon.systemIcon().activated(QSystemTrayIcon::Context);
    QCOMPARE(open.count(), 2);
}

void TestTrayIcon::blinksOnlyWhileAnnouncing()
{
    TrayIcon icon(QStringLiteral("Вермело"), ProgramIcon());
    // While not announcing, every refresh shows the icon. Announcing refreshes alternate, starting
    // shown: refreshes 3 to 6 give shown, hidden, shown, hidden. Refresh 7 stops announcing and
    // shows it again, and re-entering at refresh 9 starts shown once more.
    const QList<bool> announcing{false, false, true, true, true, true, false, false, true};
    const QList<bool> shown{true, true, true, false, true, false, true, true, true};
    for (qsizetype i = 0; i < announcing.size(); ++i) {
        icon.refresh(announcing.at(i));
        QVERIFY2(icon.iconShown() == shown.at(i), qPrintable(QStringLiteral("refresh %1").arg(i + 1)));
        // The frame is checked by drawing it: a transparent centre pixel means the blank frame is
        // installed, whatever iconShown reports.
        const QImage picture = icon.systemIcon().icon().pixmap(16, 16).toImage();
        QCOMPARE(picture.pixelColor(8, 8).alpha() != 0, shown.at(i));
    }
}

void TestTrayIcon::programIconIsDrawnAtAnySize()
{
    // Sizes run from a small tray slot to a large icon; each must come out at exactly the
    // requested size.
    for (const int side : {16, 22, 48, 256}) {
        const QImage picture = ProgramIcon().pixmap(side, side).toImage();
        QCOMPARE(picture.size(), QSize(side, side));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        QVERIFY(picture.pixelColor(side / 2, side / 2).alpha() == 255);
    }
}

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
