/*
 * Checks the desktop widget's face through NamePlate's free painting functions and its widget
 * behaviour: data rows pin down the arithmetic of PlayedWidth, and rendered images are inspected
 * pixel by pixel for exact colours inside logical rectangles. render paints onto a black
 * background, so any pixel still black afterwards was left unpainted, and countLike turns a
 * logical rectangle into device pixels. The remaining slots show the plate as a window to check
 * its mask, its click signal, its hint, the keyboard button, the accessible strip label and
 * whether repeated values cause redraws.
 */
#include "ui/NamePlate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// The desktop widget's face: where the bar's played part ends, what the strip shows at either
// scale, the see-through corners and the click on the name.
class TestNamePlate : public QObject {
    Q_OBJECT

private:
    // Paints with the free functions rather than the widget's paint event, so the plate never has
    // to be shown; the device pixel ratio lets the painter keep working in logical coordinates
    // while the image holds ratio times as many pixels per side.
    static QImage render(const NamePlate& plate, qreal ratio)
    {
        QImage image(plate.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Black is the colour the plate must never paint, so any black pixel left in the strip
        // marks a spot nothing covered.
        image.fill(Qt::black);
        QPainter painter(&image);
        PaintNamePlate(painter, QStringLiteral("Вермело"));
        PaintPlaybackStrip(painter, plate.playback());
        return image;
    }

    // Counts exact colour matches only, so antialiased edges of text or the marker are not
    // counted; callers use a filled area or a "more than zero" test accordingly.
    static int countLike(const QImage& image, const QRect& logicalArea, QColor colour)
    {
        const qreal ratio = image.devicePixelRatio();
        // Example: QRect(2, 25, 46, 3) at ratio 2 becomes a 92 by 6 area at (4, 50), which is 552
        // pixels.
        const QRect area(logicalArea.topLeft() * ratio, logicalArea.size() * ratio);
        int count = 0;
        // The loops run to bottom() and right() inclusive, because QRect puts them at top + height
        // - 1 and left + width - 1.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

private slots:
    void playedWidth_data();
    void playedWidth();
    void stripShowsThePlayback_data();
    void stripShowsThePlayback();
    void emptyFileLeavesTheStripWhite();
    void cornersAreSeeThrough();
    void clickOnTheNameOnly();
    void hintSaysWhatAClickDoes();
    void keysPressTheName_data();
    void keysPressTheName();
    void stripReadsAsItsText();
    void sameValuesDoNotRedraw();
};

void TestNamePlate::playedWidth_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    // 15000 / 45000 * 151 is 50.33, which comes out as 50.
    QTest::newRow("a third of 151") << qint64(15000) << qint64(45000) << 151 << 50;
    QTest::newRow("start") << qint64(0) << qint64(200000) << 151 << 0;
    QTest::newRow("end") << qint64(200000) << qint64(200000) << 151 << 151;
    // A zero length gives 0 instead of dividing by zero.
    QTest::newRow("length 0") << qint64(5000) << qint64(0) << 151 << 0;
    // 151 / 2 is 75.5 and becomes 76, while 149 / 2 is 74.5 and becomes 74: a half rounds to the
    // even neighbour.
    QTest::newRow("half rounds to even up") << qint64(1) << qint64(2) << 151 << 76;
    QTest::newRow("half rounds to even down") << qint64(1) << qint64(2) << 149 << 74;
    // An overrun gives at most width + 2, so 226.5 becomes 153, and a huge position is held there
    // too instead of overflowing the int.
    QTest::newRow("beyond the length reaches past the end") << qint64(300000) << qint64(200000) << 151 << 153;
    QTest::newRow("a wild slot value stays bounded") << qint64(9000000000000) << qint64(1) << 151 << 153;
    // -5000 / 10000 * 151 would be -75.5, but the result stops at -2, two columns before the bar.
    QTest::newRow("negative position") << qint64(-5000) << qint64(10000) << 151 << -2;
}

void TestNamePlate::playedWidth()
{
    QFETCH(qint64, position);
    QFETCH(qint64, length);
    QFETCH(int, width);
    QFETCH(int, expected);
    QCOMPARE(PlayedWidth(position, length, width), expected);
}

void TestNamePlate::stripShowsThePlayback_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("played");
    QTest::newRow("scale 1, a third") << 1.0 << qint64(15000) << 50;
    QTest::newRow("scale 2, a third") << 2.0 << qint64(15000) << 50;
    QTest::newRow("scale 1, beyond the end: all red") << 1.0 << qint64(90000) << 153;
}

void TestNamePlate::stripShowsThePlayback()
{
    QFETCH(qreal, ratio);
    QFETCH(qint64, position);
    QFETCH(int, played);
    NamePlate plate(QStringLiteral("Вермело"));
    plate.showPlayback({QStringLiteral("/home/user/Музыка/песня.mp3"), position, 45000,
                        QStringLiteral("00:00:15,000"), QStringLiteral("00:00:45,000")});
    const QImage image = render(plate, ratio);
    QCOMPARE(image.size(), plate.size() * ratio);
    const int bar = 25; // the strip's first row
    // The red run starts at x 2 and is played - 4 wide. For 50 that is 46 columns (x 2 to 47), so
    // 138 pixels at ratio 1 and 552 at ratio 2. Past the end, played is taken as 151, giving 147
    // columns.
    const int red = qMin(played, 151) - 4;
    QCOMPARE(countLike(image, QRect(2, bar, red, 3), QColor(Qt::red)), int(red * 3 * ratio * ratio));
    if (played < 151) {
        // The green run starts three columns after the played point. For 50 that is x 53 to 150,
        // which makes 98 columns.
        QCOMPARE(countLike(image, QRect(played + 3, bar, 151 - played - 3, 3), QColor(Qt::green)),
                 int((151 - played - 3) * 3 * ratio * ratio));
        // The marker is near-black, never black, which would read as see-through.
        QVERIFY(countLike(image, QRect(played - 1, bar, 3, 3), QColor(1, 0, 0)) > 0);
    } else {
        QCOMPARE(countLike(image, QRect(0, bar, 151, 3), QColor(Qt::green)), 0);
    }
    // Rows 25 to 54 make up the whole strip; not a single black pixel may remain anywhere in them.
    QCOMPARE(countLike(image, QRect(0, bar, 151, 30), QColor(Qt::black)), 0);
    // Two lines of maroon text below the bar, drawn at the full resolution.
    const int nameLine = countLike(image, QRect(0, bar + 3, 151, 13), QColor(0x80, 0, 0));
    const int timeLine = countLike(image, QRect(0, bar + 17, 151, 13), QColor(0x80, 0, 0));
    QVERIFY2(nameLine > 0 && timeLine > 0, "no text in the strip");
    // The plate: yellow letters on blue.
    QVERIFY(countLike(image, QRect(0, 0, 151, 25), QColor(0x1f, 0x3f, 0xbf)) > 0);
    QVERIFY(countLike(image, QRect(0, 0, 151, 25), QColor(0xff, 0xee, 0x00)) > 0);
}

void TestNamePlate::emptyFileLeavesTheStripWhite()
{
    NamePlate plate(QStringLiteral("Вермело"));
    plate.showPlayback({QStringLiteral("/a/b.mp3"), 1000, 2000, QStringLiteral("1"), QStringLiteral("2")});
    plate.clearPlayback();
    QVERIFY(plate.playback().file.isEmpty());
    const QImage image = render(plate, 1);
    // With the playback cleared, all 151 * 30 = 4530 pixels of the strip are white.
    QCOMPARE(countLike(image, QRect(0, 25, 151, 30), QColor(Qt::white)), 151 * 30);
}

void TestNamePlate::cornersAreSeeThrough()
{
    NamePlate plate(QStringLiteral("Вермело"));
    const QRegion shape = NamePlate::shape();
    // The widget's mask is the very region NamePlate::shape() returns. The four corners of the
    // 25-row plate are cut away, while edge midpoints such as (0, 12) and (8, 0) stay in. The
    // strip below keeps its full rectangle, so the bounds are 151 by 25 + 30.
    QCOMPARE(plate.mask(), shape);
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(150, 0)));
    QVERIFY(!shape.contains(QPoint(0, 24)));
    QVERIFY(!shape.contains(QPoint(150, 24)));
    QVERIFY(shape.contains(QPoint(75, 12)));
    QVERIFY(shape.contains(QPoint(0, 12)));
    QVERIFY(shape.contains(QPoint(8, 0)));
    QVERIFY(shape.contains(QPoint(0, 25)));
    QVERIFY(shape.contains(QPoint(150, 54)));
    QCOMPARE(shape.boundingRect(), QRect(0, 0, 151, 55));
}

void TestNamePlate::clickOnTheNameOnly()
{
    NamePlate plate(QStringLiteral("Вермело"));
    plate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plate, 5000));
    QSignalSpy clicked(&plate, &NamePlate::plateClicked);
    // (75, 12) lies on the name, while (75, 40) lies in the strip. Neither the strip click nor the
    // right click may raise the count above one.
    QTest::mouseClick(&plate, Qt::LeftButton, {}, QPoint(75, 12));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&plate, Qt::LeftButton, {}, QPoint(75, 40));
    QTest::mouseClick(&plate, Qt::RightButton, {}, QPoint(75, 12));
    QCOMPARE(clicked.count(), 1);
}

void TestNamePlate::hintSaysWhatAClickDoes()
{
    NamePlate plate(QStringLiteral("Вермело"));
    QCOMPARE(plate.plateHint(), QStringLiteral("Нажмите на это слово, появится окно \"Вермело\""));
    // The hint follows the moving state both ways, so turning moving off brings the first text
    // back.
    plate.setMoving(true);
    QCOMPARE(plate.plateHint(), QStringLiteral("Нажмите сюда, чтобы закрепить окно"));
    plate.setMoving(false);
    QCOMPARE(plate.plateHint(), QStringLiteral("Нажмите на это слово, появится окно \"Вермело\""));
}

// The name is a button for the keyboard and for screen readers, named by the title and
// described by the hint; the mouse goes through it to the plate as before.
void TestNamePlate::keysPressTheName_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestNamePlate::keysPressTheName()
{
    QFETCH(int, key);
    NamePlate plate(QStringLiteral("Вермело"));
    plate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plate, 5000));
    QAbstractButton& name = plate.nameButton();
    QCOMPARE(name.accessibleName(), QStringLiteral("Вермело"));
    QCOMPARE(name.accessibleDescription(), plate.plateHint());
    QVERIFY(name.focusPolicy() & Qt::TabFocus);
    // The name button lets mouse events through to the plate, which is why clickOnTheNameOnly can
    // click it by position; keys reach it only once it has focus.
    QVERIFY(name.testAttribute(Qt::WA_TransparentForMouseEvents));
    QSignalSpy clicked(&plate, &NamePlate::plateClicked);
    name.setFocus();
    QTest::keyClick(&name, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);
    plate.setMoving(true);
    QCOMPARE(name.accessibleDescription(), QStringLiteral("Нажмите сюда, чтобы закрепить окно"));
}

// While a melody plays, a screen reader reads the strip's two lines from a label over it.
void TestNamePlate::stripReadsAsItsText()
{
    NamePlate plate(QStringLiteral("Вермело"));
    QVERIFY(plate.stripLabel().isHidden());
    plate.showPlayback({QStringLiteral("/home/user/Музыка/песня.mp3"), 15000, 45000,
                        QStringLiteral("00:00:15,000"), QStringLiteral("00:00:45,000")});
    QVERIFY(!plate.stripLabel().isHidden());
    // The label shows only the file's name without its folder, then a line break, then position
    // and length joined by a slash.
    QCOMPARE(plate.stripLabel().text(), QStringLiteral("песня.mp3\n00:00:15,000/00:00:45,000"));
    QVERIFY(plate.stripLabel().testAttribute(Qt::WA_TransparentForMouseEvents));
    plate.clearPlayback();
    QVERIFY(plate.stripLabel().isHidden());
}

void TestNamePlate::sameValuesDoNotRedraw()
{
    // Counts paint events, so the test can tell whether a call asked for a redraw.
    class CountingPlate : public NamePlate {
    public:
        using NamePlate::NamePlate;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent* event) override
        {
            ++paints;
            NamePlate::paintEvent(event);
        }
    };
    CountingPlate plate(QStringLiteral("Вермело"));
    plate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plate, 5000));
    const PlaybackStrip strip{QStringLiteral("/a/b.mp3"), 1000, 2000, QStringLiteral("1"),
                              QStringLiteral("2")};
    plate.showPlayback(strip);
    QTRY_VERIFY_WITH_TIMEOUT(plate.paints > 0, 5000);
    // The count is reset only after the first paint has happened, so the showing itself is not
    // counted.
    plate.paints = 0;
    // An idle widget must not cost a redraw at every tick.
    plate.showPlayback(strip);
    plate.clearPlayback();
    plate.clearPlayback();
    QTRY_VERIFY_WITH_TIMEOUT(plate.paints > 0, 5000);
    const int afterChange = plate.paints;
    plate.clearPlayback();
    // Two passes give any queued update the chance to be delivered before the count is compared.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(plate.paints, afterChange);
}

QTEST_MAIN(TestNamePlate)
#include "tst_nameplate.moc"
