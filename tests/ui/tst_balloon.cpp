/*
 * Checks the balloon's geometry helpers and the Balloon window against fixed numbers. The
 * data-driven slots feed BalloonOutline, NormalisedPointer, KeepOnScreen and ClampToWorkArea with
 * sizes and read back exact points, so each row is a worked example of the layout. The widget
 * tests build a real Balloon and read back its mask and rendered picture. The status tests drive
 * one balloon through ShowLoadingBalloon, HideStatusHint and ShowStatusHint in that order.
 */
#include "ui/Balloon.h"
#include "ui/BalloonOutline.h"
#include "ui/StatusBalloon.h"
#include "ui/WorkArea.h"

#include <QScreen>
#include <QtTest>

// The balloon's outline, its place on the screen, and the one balloon the program keeps: the
// loading splash and the status messages below the desktop widget.
class TestBalloon : public QObject {
    Q_OBJECT

private slots:
    void outline_data();
    void outline();
    void pointerShapeIsNormalised_data();
    void pointerShapeIsNormalised();
    void keepOnScreen_data();
    void keepOnScreen();
    void clampToWorkArea_data();
    void clampToWorkArea();
    void windowIsCutToTheOutline();
    void lowTextKeepsSmallerCorners();
    void loadingBalloon();
    void statusBalloonSitsBelowTheWidget();
    void repeatedStatusKeepsItsColour();
    void hidingReadiesThePointer();
};

// Every row uses padding 5, passed in outline(). With a 40x12 label that gives width 40+2*5+1 = 51
// and body height 12+10+1 = 23. A top or bottom pointer adds 15 for 38, and a top pointer pushes
// the label to y 5+15 = 20. The listed points are only a sample that must lie on the outline; an
// empty list checks size, label place and radius alone.
void TestBalloon::outline_data()
{
    QTest::addColumn<QSize>("label");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("offset");
    QTest::addColumn<PointerSide>("side");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("labelAt");
    QTest::addColumn<int>("usedRadius");
    QTest::addColumn<QList<QPoint>>("points");

    const QSize label(40, 12);
    QTest::newRow("top left: base 8 to 18, tip at (11, 0)")
        << label << 8 << 0 << PointerSide::TopLeft << QSize(51, 38) << QPoint(5, 20) << 8
        << QList<QPoint>{{0, 23},  {8, 15},  {11, 0},  {18, 15}, {42, 15},
                         {50, 23}, {50, 29}, {42, 37}, {8, 37},  {0, 29}};
    // The right-hand pointer mirrors the left one: its base ends where the right corner starts, x
    // 50-8 = 42, and runs back 10 to 32, with the tip 3 from that end at 39.
    QTest::newRow("top right") << label << 8 << 0 << PointerSide::TopRight << QSize(51, 38) << QPoint(5, 20)
                               << 8 << QList<QPoint>{{32, 15}, {39, 0}, {42, 15}};
    // Bottom rows keep the body at the top (y 0 to 22), so the label stays at (5, 5). The base
    // lies on y 22 and the tip reaches the last row, 37.
    QTest::newRow("bottom right") << label << 8 << 0 << PointerSide::BottomRight << QSize(51, 38)
                                  << QPoint(5, 5) << 8 << QList<QPoint>{{0, 8}, {42, 22}, {39, 37}, {32, 22}};
    QTest::newRow("bottom left") << label << 8 << 0 << PointerSide::BottomLeft << QSize(51, 38)
                                 << QPoint(5, 5) << 8 << QList<QPoint>{{18, 22}, {11, 37}, {8, 22}};
    QTest::newRow("no pointer") << label << 8 << 0 << PointerSide::None << QSize(51, 23) << QPoint(5, 5) << 8
                                << QList<QPoint>{{0, 8},   {8, 0},   {42, 0}, {50, 8},
                                                 {50, 14}, {42, 22}, {8, 22}};
    QTest::newRow("label 12 high keeps radius 8")
        << label << 8 << 0 << PointerSide::None << QSize(51, 23) << QPoint(5, 5) << 8 << QList<QPoint>{};
    // With a label 8 high the client is 8+10+1 = 19 high and the expected radius drops to 6, while
    // a 12-high label keeps the asked 8; the corner points move with the radius actually used.
    QTest::newRow("label 8 high shrinks radius to 6")
        << QSize(40, 8) << 8 << 0 << PointerSide::None << QSize(51, 19) << QPoint(5, 5) << 6
        << QList<QPoint>{{0, 6}, {6, 0}, {50, 6}};
    // A 4-wide label would give width 15, too narrow for a pointer. The body widens so the base
    // runs from the radius (8) to 18, then another 8 of corner, making 26 the last column and 27
    // the width.
    QTest::newRow("short text still fits the pointer")
        << QSize(4, 12) << 8 << 0 << PointerSide::TopLeft << QSize(27, 38) << QPoint(5, 20) << 8
        << QList<QPoint>{{8, 15}, {11, 0}, {18, 15}};
    // The offset shifts the whole pointer along the edge: base 8+10 = 18 to 28, tip 21.
    QTest::newRow("offset moves the pointer along")
        << label << 8 << 10 << PointerSide::TopLeft << QSize(51, 38) << QPoint(5, 20) << 8
        << QList<QPoint>{{18, 15}, {21, 0}, {28, 15}};
    // An offset beyond the room is held where the base ends at the far corner, 50-8 = 42, so the
    // base runs 32 to 42 and the tip sits at 35.
    QTest::newRow("a large offset stops at the far corner")
        << label << 8 << 100 << PointerSide::TopLeft << QSize(51, 38) << QPoint(5, 20) << 8
        << QList<QPoint>{{32, 15}, {35, 0}, {42, 15}};
    // On the right side the offset runs leftwards, and the limit puts the base against the left
    // corner, 8 to 18, with the tip still 3 from the base's right end, at 15.
    QTest::newRow("a large offset on the right stops at the left corner")
        << label << 8 << 100 << PointerSide::BottomRight << QSize(51, 38) << QPoint(5, 5) << 8
        << QList<QPoint>{{18, 22}, {15, 37}, {8, 22}};
    QTest::newRow("radius 0 gives square corners")
        << label << 0 << 0 << PointerSide::None << QSize(51, 23) << QPoint(5, 5) << 0
        << QList<QPoint>{{0, 0}, {50, 0}, {50, 22}, {0, 22}};
}

void TestBalloon::outline()
{
    QFETCH(QSize, label);
    QFETCH(int, radius);
    QFETCH(int, offset);
    QFETCH(PointerSide, side);
    QFETCH(QSize, client);
    QFETCH(QPoint, labelAt);
    QFETCH(int, usedRadius);
    QFETCH(QList<QPoint>, points);

    PointerShape pointer;
    pointer.offset = offset;
    // The 5 is the padding around the label that every row's numbers assume.
    const BalloonShape shape = BalloonOutline(label, radius, 5, pointer, side);
    QCOMPARE(shape.clientSize, client);
    QCOMPARE(shape.labelAt, labelAt);
    QCOMPARE(shape.radius, usedRadius);
    QVERIFY(!shape.outline.isEmpty());
    // The outline is a closed polygon whose first point repeats as its last.
    QCOMPARE(shape.outline.first(), shape.outline.last());
    // The outline reaches every edge of the window and never leaves it.
    QCOMPARE(QPolygon(shape.outline).boundingRect(), QRect(QPoint(0, 0), client));
    for (const QPoint& point : points)
        QVERIFY2(shape.outline.contains(point),
                 qPrintable(QStringLiteral("(%1, %2) is not on the outline").arg(point.x()).arg(point.y())));
}

void TestBalloon::pointerShapeIsNormalised_data()
{
    QTest::addColumn<PointerShape>("given");
    QTest::addColumn<PointerShape>("expected");
    // Fields are in the order offset, base, tip, height, as the comparisons below read them.
    QTest::newRow("as given") << PointerShape{2, 10, 3, 15} << PointerShape{2, 10, 3, 15};
    // The tip is measured along the base, so 14 on a base of 10 is pulled back to 10.
    QTest::newRow("tip beyond the base sits at its end")
        << PointerShape{0, 10, 14, 15} << PointerShape{0, 10, 10, 15};
    QTest::newRow("negatives become 0") << PointerShape{-1, -2, -3, -4} << PointerShape{0, 0, 0, 0};
}

void TestBalloon::pointerShapeIsNormalised()
{
    QFETCH(PointerShape, given);
    QFETCH(PointerShape, expected);
    const PointerShape shape = NormalisedPointer(given);
    QCOMPARE(shape.offset, expected.offset);
    QCOMPARE(shape.base, expected.base);
    QCOMPARE(shape.tip, expected.tip);
    QCOMPARE(shape.height, expected.height);
}

void TestBalloon::keepOnScreen_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("expected");
    // The balloon is 51x38, the screen 1024x768 and the work area 1024x740. The right limit comes
    // from the screen, 1024-51 = 973, and the bottom limit from the work area, 740-38 = 702.
    QTest::newRow("inside stays") << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("beyond the right edge meets it") << QPoint(1000, 10) << QPoint(973, 10);
    QTest::newRow("below the work area meets its bottom") << QPoint(10, 730) << QPoint(10, 702);
    // Only the right and bottom edges push the point back; negative coordinates pass through
    // unchanged.
    QTest::newRow("left and top are not corrected") << QPoint(-20, -5) << QPoint(-20, -5);
}

void TestBalloon::keepOnScreen()
{
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, expected);
    QCOMPARE(KeepOnScreen(wanted, QSize(51, 38), QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)), expected);
}

void TestBalloon::clampToWorkArea_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // The area starts below a 30-pixel top panel and ends at y 30+708 = 738. A 55-high balloon can
    // therefore go no lower than 738-55 = 683, and a 151-wide one no further right than 1024-151 =
    // 873.
    const QRect area(0, 30, 1024, 708);
    QTest::newRow("inside stays") << area << QPoint(160, 40) << QSize(151, 55) << QPoint(160, 40);
    QTest::newRow("beyond the right edge") << area << QPoint(5000, 40) << QSize(151, 55) << QPoint(873, 40);
    QTest::newRow("above a top panel") << area << QPoint(160, 0) << QSize(151, 55) << QPoint(160, 30);
    QTest::newRow("below the bottom") << area << QPoint(-40, 900) << QSize(151, 55) << QPoint(0, 683);
    // When the size exceeds the area, the left and top edges win over the right and bottom ones.
    QTest::newRow("larger than the work area ends at its left and top")
        << area << QPoint(300, 300) << QSize(2000, 1000) << QPoint(0, 30);
}

void TestBalloon::clampToWorkArea()
{
    QFETCH(QRect, workArea);
    QFETCH(QPoint, wanted);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(ClampToWorkArea(wanted, size, workArea), expected);
}

void TestBalloon::windowIsCutToTheOutline()
{
    // The cyan fill lets the body's pixels be told apart from the outline colour and from the
    // transparent outside.
    Balloon balloon(QStringLiteral("Проверка"), QPoint(10, 10), QColor(Qt::cyan), QColor(2, 0, 0), 10,
                    PointerSide::TopLeft, false);
    const BalloonShape& shape = balloon.shape();
    const QRegion mask = balloon.mask();
    // A point three rows into the label and halfway across lies in the body whatever the text's
    // width.
    const QPoint middle(shape.clientSize.width() / 2, shape.labelAt.y() + 3);
    QVERIFY(mask.contains(middle));
    QVERIFY2(!mask.contains(QPoint(0, 0)), "the corner beside the pointer shows");
    QVERIFY2(!mask.contains(QPoint(shape.clientSize.width() - 1, 1)), "the room above the body shows");
    // (11, 5) falls within the narrow pointer, so the mask must keep it.
    QVERIFY2(mask.contains(QPoint(11, 5)), "the pointer is cut away");
    // The bottom-right pixel lies outside the rounded lower-right corner.
    QVERIFY(!mask.contains(QPoint(shape.clientSize.width() - 1, shape.clientSize.height() - 1)));

    const int leftEdge = shape.radius + 15 + 1; // below the upper-left corner's arc
    QCOMPARE(balloon.picture().pixelColor(0, leftEdge), BalloonOutlineColour());
    // The picture is drawn at the given device-pixel ratio: at 2 it is twice the client size and
    // the same point doubles, while the corner outside the outline stays fully transparent.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = balloon.picture(ratio);
        QCOMPARE(picture.size(), shape.clientSize * ratio);
        QCOMPARE(picture.pixelColor(QPoint(3, leftEdge) * ratio), QColor(Qt::cyan));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    }
}

void TestBalloon::lowTextKeepsSmallerCorners()
{
    // Invalid colours fall back to a yellow fill and black text.
    Balloon balloon(QStringLiteral("Текст"), QPoint(0, 0), QColor(), QColor(), 8, PointerSide::None, false);
    QCOMPARE(balloon.balloonColour(), QColor(Qt::yellow));
    QCOMPARE(balloon.textColour(), QColor(Qt::black));
    // An asked radius too large for the text's height is cut to what fits. A later, larger point
    // size does not restore it, and the shape uses the same fitted value.
    balloon.setRadius(100);
    const int fitted = balloon.radius();
    QVERIFY(fitted < 100);
    balloon.setPointSize(40);
    QCOMPARE(balloon.radius(), fitted);
    QCOMPARE(balloon.shape().radius, fitted);
}

void TestBalloon::loadingBalloon()
{
    const std::unique_ptr<Balloon> balloon = ShowLoadingBalloon(QStringLiteral("Вермело"));
    // The splash wraps the given name in quotes after the loading phrase, has no pointer, uses
    // point size 10 and is centred in the work area.
    QCOMPARE(balloon->text(), QStringLiteral("Загрузка программы \"Вермело\""));
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->pointerSide(), PointerSide::None);
    QCOMPARE(balloon->balloonColour(), QColor(Qt::yellow));
    QCOMPARE(balloon->textColour(), QColor(2, 0, 0));
    QCOMPARE(balloon->pointSize(), 10);
    QCOMPARE(balloon->pos(), CentreOn(WorkArea(), balloon->size()));
}

void TestBalloon::statusBalloonSitsBelowTheWidget()
{
    QWidget widget(nullptr, Qt::FramelessWindowHint);
    widget.setFixedSize(151, 55);
    widget.move(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget, 5000));
    const std::unique_ptr<Balloon> balloon = ShowLoadingBalloon(QStringLiteral("Вермело"));
    // Hiding the splash readies the same balloon for status messages, as hidingReadiesThePointer
    // checks.
    HideStatusHint(*balloon);

    ShowStatusHint(*balloon, widget, QStringLiteral("Загружается: песня.mp3"));
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->text(), QStringLiteral("Загружается: песня.mp3"));
    // The balloon sits 30 right of the widget's frame and 5 below its bottom, so the frameless
    // 151x55 widget at (100, 100) puts it at (130, 160).
    QCOMPARE(balloon->pos(),
             widget.frameGeometry().topLeft() + QPoint(30, widget.frameGeometry().height() + 5));
    // The fill is one of StatusBalloonColours rather than a fixed colour.
    QVERIFY(StatusBalloonColours().contains(balloon->balloonColour()));

    // A widget at the bottom of the screen keeps its balloon inside the work area.
    widget.move(100, WorkArea().bottom() - 60);
    // Placed below the widget, the balloon would cross the work area's bottom, so it must be
    // pulled back inside.
    ShowStatusHint(*balloon, widget, QStringLiteral("Другой текст"));
    QVERIFY(WorkArea().contains(balloon->frameGeometry()));
}

void TestBalloon::repeatedStatusKeepsItsColour()
{
    QWidget widget;
    // The widget is never shown: only the colour choice matters here, not the placement.
    const std::unique_ptr<Balloon> balloon = ShowLoadingBalloon(QStringLiteral("Вермело"));
    ShowStatusHint(*balloon, widget, QStringLiteral("Поиск мелодий: 10"));
    const QColor first = balloon->balloonColour();
    // Eight colours: twenty repeats would change a colour chosen anew almost surely.
    for (int i = 0; i < 20; ++i) {
        ShowStatusHint(*balloon, widget, QStringLiteral("Поиск мелодий: 10"));
        QCOMPARE(balloon->balloonColour(), first);
    }
}

void TestBalloon::hidingReadiesThePointer()
{
    QWidget widget;
    const std::unique_ptr<Balloon> balloon = ShowLoadingBalloon(QStringLiteral("Вермело"));
    HideStatusHint(*balloon);
    QVERIFY(!balloon->isVisible());
    QVERIFY(balloon->text().isEmpty());
    // Hiding clears the text and sets the top-left pointer, so the next message shows with a
    // pointer.
    QCOMPARE(balloon->pointerSide(), PointerSide::TopLeft);
    ShowStatusHint(*balloon, widget, QStringLiteral("Текст"));
    // (11, 0) is the top-left tip that the outline rows expect for radius 8 and no offset.
    QCOMPARE(balloon->shape().outline.contains(QPoint(11, 0)), true);
}

QTEST_MAIN(TestBalloon)
#include "tst_balloon.moc"
