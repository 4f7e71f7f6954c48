/*
 * Checks BatteryStatusLineOf, which turns a power status into the battery dialog's line of text
 * and its colour.
 */
#include "battery/BatteryStatusLine.h"

#include <QtTest>

// The battery dialog's status line, its text and colour.
class TestBatteryStatusLine : public QObject {
    Q_OBJECT

private slots:
    void line_data()
    {
        QTest::addColumn<int>("mains");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor black(0, 0, 0), green(0, 128, 0), red(255, 0, 0), blue(0, 0, 255);
        // An unreported charge gives the no-information text in black, whatever the mains byte
        // says. On the battery, 50 % and above is green and below is red; on mains, 30 % and above
        // is blue and below is green. An unreported mains state keeps the percent with a trailing
        // space and no power source, in black.
        QTest::newRow("unknown charge") << 0 << 255 << "Нет информации о батарее!" << black;
        QTest::newRow("nothing known") << 255 << 255 << "Нет информации о батарее!" << black;
        QTest::newRow("battery 75") << 0 << 75 << "75% (питание от батареи)" << green;
        QTest::newRow("battery 50") << 0 << 50 << "50% (питание от батареи)" << green;
        QTest::newRow("battery 49") << 0 << 49 << "49% (питание от батареи)" << red;
        QTest::newRow("mains 30") << 1 << 30 << "30% (питание от сети)" << blue;
        QTest::newRow("mains 29") << 1 << 29 << "29% (питание от сети)" << green;
        QTest::newRow("mains 100") << 1 << 100 << "100% (питание от сети)" << blue;
        QTest::newRow("mains unknown") << 255 << 64 << "64% " << black;
    }

    void line()
    {
        QFETCH(int, mains);
        QFETCH(int, percent);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const BatteryStatusLine line =
            BatteryStatusLineOf({static_cast<quint8>(mains), static_cast<quint8>(percent)});
        QCOMPARE(line.text, text);
        QCOMPARE(line.colour, colour);
    }
};

QTEST_GUILESS_MAIN(TestBatteryStatusLine)
#include "tst_batterystatusline.moc"
