/*
 * Checks the portrait store. Every numbered picture must load at the store's 205 by 256 size and
 * have more colours in its middle row than a blank page would. Each picture must also differ from
 * all the earlier ones, and numbers outside the range must give the picture at the nearest end.
 */
#include "about/PictureStore.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

// The maker's six portraits.
class TestPictureStore : public QObject {
    Q_OBJECT

private slots:
    void sixDistinctDrawnPortraits()
    {
        const PictureStore store;
        QCOMPARE(store.Size(), QSize(205, 256));
        QList<QImage> seen;
        for (int number = 1; number <= PictureStore::Count; ++number) {
            const QImage image = store.Picture(number).toImage();
            QCOMPARE(image.size(), QSize(205, 256));
            // A picture that failed to load leaves the page blank: count the colours in one row.
            QSet<QRgb> colours;
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, image.height() / 2));
            QVERIFY2(colours.size() > 3, qPrintable(QString("portrait %1 is blank").arg(number)));
            for (const QImage& other : seen)
                QVERIFY2(image != other, qPrintable(QString("portrait %1 repeats another").arg(number)));
            seen.append(image);
        }
    }

    void numbersOutsideTheRangeStayInside()
    {
        const PictureStore store;
        // Numbers are pulled to the ends of the range: 0 shows the same picture as 1, and 7 shows
        // the same as 6.
        QCOMPARE(store.Picture(0).toImage(), store.Picture(1).toImage());
        QCOMPARE(store.Picture(7).toImage(), store.Picture(6).toImage());
    }
};

QTEST_MAIN(TestPictureStore)
#include "tst_picturestore.moc"
