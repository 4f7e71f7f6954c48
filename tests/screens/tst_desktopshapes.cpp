/*
 * Shows the name plate and a loading balloon as real top-level windows over a frameless magenta
 * backdrop, then samples single screen pixels to tell which parts of each window were painted and
 * which let the backdrop through. initTestCase must run first: it requires the xcb platform, puts
 * the backdrop at the bottom of the stacking order and waits until its colour is really on screen,
 * so later comparisons against the desktop colour mean something. Each test checks colours inside
 * the shape and at points outside it, then saves a crop starting 20 pixels above and left of the
 * window.
 */
#include "Waits.h"
#include "WidgetChecks.h"

#include "ui/NamePlate.h"
#include "ui/StatusBalloon.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

// The shaped windows on a real X server with a window manager: over a coloured desktop, the
// name plate's corners and everything around a balloon show the desktop, with no compositing
// manager running.
class TestDesktopShapes : public QObject {
    Q_OBJECT

private:
    // initTestCase creates this folder before any screenshot is saved into it.
    const QString shots = ScreenshotFolder();
    // The tests compare pixels against this colour to find where a window lets the backdrop show.
    const QColor desktop = QColor(0xff, 0x00, 0xff);
    QWidget backdrop;

    // Grabs a 1x1 region of window 0, the root window under X, so the result is what the server
    // displays at that point, whichever window drew it, not what a widget believes it painted.
    static QColor screenPixel(QPoint global)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, global.x(), global.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        // Grabbing window 0 as the whole desktop only works that way on X, so any other platform
        // stops the test here.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // Frameless, so no decorations surround the coloured area; kept at the bottom, so the
        // shaped windows shown later stack above it.
        backdrop.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        QPalette palette;
        palette.setColor(QPalette::Window, desktop);
        backdrop.setPalette(palette);
        // Without auto fill the widget would not paint its palette colour over its whole area.
        backdrop.setAutoFillBackground(true);
        // Smaller than the screen: a window manager takes a bare window of the screen's size for a
        // full-screen one and keeps it above everything.
        backdrop.setGeometry(100, 100, 600, 400);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, EndToEndWaitMs));
        // Exposure alone does not prove the content reached the screen; (400, 400) lies inside the
        // backdrop's 100..700 by 100..500 rectangle, so polling it waits for the magenta to
        // appear.
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(QPoint(400, 400)), desktop, EndToEndWaitMs);
    }

    void namePlateCornersShowTheDesktop()
    {
        NamePlate plate(QStringLiteral("Вермело"));
        // Frameless, so the plate's own rounded shape is the window's edge; stays-on-top keeps it
        // above the bottom-stacked backdrop.
        plate.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
        // Playback at 15000 of 45000 ms; the checks below expect red at x 10 and green at x 100 in
        // the lower strip.
        plate.showPlayback({QStringLiteral("/home/user/Музыка/песня.mp3"), 15000, 45000,
                            QStringLiteral("00:00:15,000"), QStringLiteral("00:00:45,000")});
        plate.move(200, 200);
        plate.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plate, EndToEndWaitMs));
        const QPoint origin = plate.mapToGlobal(QPoint(0, 0));
        // Waiting for the blue first means a corner cannot pass as desktop-coloured merely because
        // nothing has been painted yet.
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(origin + QPoint(75, 3)), QColor(0x1f, 0x3f, 0xbf),
                                  EndToEndWaitMs);
        // The top-left, top-right and bottom-left corners lie outside the rounded outline.
        QCOMPARE(screenPixel(origin), desktop);
        QCOMPARE(screenPixel(origin + QPoint(150, 0)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(0, 24)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(2, 12)), QColor(0x1f, 0x3f, 0xbf));
        QCOMPARE(screenPixel(origin + QPoint(10, 26)), QColor(Qt::red));
        QCOMPARE(screenPixel(origin + QPoint(100, 26)), QColor(Qt::green));
        QCOMPARE(screenPixel(origin + QPoint(150, 54)), QColor(Qt::white));
        QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x() - 20, origin.y() - 20, 191, 95)
            .save(shots + "nameplate.png");
    }

    void balloonShowsOnlyItself()
    {
        // Owned here, so the balloon is destroyed when the test returns.
        const std::unique_ptr<Balloon> balloon = ShowLoadingBalloon(QStringLiteral("Вермело"));
        balloon->setPointerSide(PointerSide::TopLeft);
        QVERIFY(QTest::qWaitForWindowExposed(balloon.get(), EndToEndWaitMs));
        const QPoint origin = balloon->mapToGlobal(QPoint(0, 0));
        const BalloonShape& shape = balloon->shape();
        // Centred horizontally and two pixels above the label, so the point falls in the body
        // whatever size the text gives it: a 200-pixel-wide client area gives x 100.
        const QPoint inside = origin + QPoint(shape.clientSize.width() / 2, shape.labelAt.y() - 2);
        // The same wait-for-paint guard as for the plate, before the corners are trusted.
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(inside), QColor(Qt::yellow), EndToEndWaitMs);
        QCOMPARE(screenPixel(origin), desktop);
        QCOMPARE(screenPixel(origin + QPoint(shape.clientSize.width() - 1, 2)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(shape.clientSize.width() - 1, shape.clientSize.height() - 1)),
                 desktop);
        QCOMPARE(screenPixel(origin + QPoint(11, 6)), QColor(Qt::yellow));
        QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x() - 20, origin.y() - 20, shape.clientSize.width() + 40,
                         shape.clientSize.height() + 40)
            .save(shots + "balloon.png");
    }
};

// Creates the application the widgets and screen grabs need; the slots run in declaration order,
// so the backdrop exists for both tests.
QTEST_MAIN(TestDesktopShapes)
#include "tst_desktopshapes.moc"
