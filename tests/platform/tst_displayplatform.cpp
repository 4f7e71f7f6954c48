/*
 * Checks platform::preferX11UnderWayland against combinations of WAYLAND_DISPLAY, QT_QPA_PLATFORM
 * and DISPLAY. Each row sets the three variables, then compares the returned choice and the value
 * QT_QPA_PLATFORM holds afterwards. The variables are saved before the first row and put back
 * after the last, so the process environment ends the run as it began.
 */
#include "platform/DisplayPlatform.h"

#include <QtTest>

// Under a Wayland session the program runs through XWayland unless the user chose otherwise.
class TestDisplayPlatform : public QObject {
    Q_OBJECT

private:
    // A null entry records that the variable was unset at start, and set() turns it back into an
    // unset variable rather than an empty one.
    QHash<QByteArray, QByteArray> saved;
    const QList<QByteArray> names{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY"};

    static void set(const char* name, const QByteArray& value)
    {
        // Null and empty differ here: a null array removes the variable, while an empty one sets
        // it to an empty string. The "platform left empty" and "empty WAYLAND_DISPLAY" rows rely
        // on that difference.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private slots:
    void initTestCase()
    {
        for (const QByteArray& name : names)
            saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    void cleanupTestCase()
    {
        for (const QByteArray& name : names)
            set(name, saved.value(name));
    }

    void choosesX11_data()
    {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("chose");
        QTest::addColumn<QByteArray>("platformAfter");
        // Default-constructed, so null: in the rows it means the variable is absent, not empty.
        const QByteArray unset;
        QTest::newRow("Wayland with XWayland")
            << QByteArray("wayland-0") << unset << QByteArray(":0") << true << QByteArray("xcb");
        QTest::newRow("Wayland, platform left empty")
            << QByteArray("wayland-0") << QByteArray("") << QByteArray(":0") << true << QByteArray("xcb");
        QTest::newRow("the user's choice stands") << QByteArray("wayland-0") << QByteArray("wayland")
                                                  << QByteArray(":0") << false << QByteArray("wayland");
        QTest::newRow("no X server to ask") << QByteArray("wayland-0") << unset << unset << false << unset;
        QTest::newRow("plain X11 session") << unset << unset << QByteArray(":0") << false << unset;
        QTest::newRow("empty WAYLAND_DISPLAY")
            << QByteArray("") << unset << QByteArray(":0") << false << unset;
    }
    void choosesX11()
    {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, display);
        QFETCH(bool, chose);
        QFETCH(QByteArray, platformAfter);
        set("WAYLAND_DISPLAY", wayland);
        set("QT_QPA_PLATFORM", qpa);
        set("DISPLAY", display);
        QCOMPARE(platform::preferX11UnderWayland(), chose);
        // A null expectation means the call must leave QT_QPA_PLATFORM unset, not merely empty.
        if (platformAfter.isNull())
            QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
        else
            QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformAfter);
    }
};

QTEST_GUILESS_MAIN(TestDisplayPlatform)
#include "tst_displayplatform.moc"
