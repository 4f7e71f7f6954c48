/*
 * Drives BiographyKeySequence with scripted key presses and a manual clock. Each test checks how
 * many times the sequence completes and how many keys it has matched at the end. Each row is a
 * space-separated list of tokens that PressOf turns into a key code and modifiers; wait tokens
 * only advance the clock.
 */
#include "about/BiographyKeySequence.h"
#include "about/MakerDetails.h"
#include "platform/Clock.h"

#include <QtTest>

namespace {
// Fifteen keys, seven capital letters followed by eight digits, the same form that
// keysHaveTheirForm requires of BiographyKeys().
const QString Keys = QStringLiteral("VERMELO24022024");

// One key press of a row: "S-" holds Shift, "N-" comes from the keypad; a letter, a digit or
// "Space". "wait:ms" lets time pass.
struct Press {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

Press PressOf(QString token)
{
    Press press;
    if (token.startsWith("S-")) {
        press.modifiers |= Qt::ShiftModifier;
        token.remove(0, 2);
    } else if (token.startsWith("N-")) {
        press.modifiers |= Qt::KeypadModifier;
        token.remove(0, 2);
    }
    // Anything that is not Space or a small Latin letter keeps its own character code, so Cyrillic
    // letters of either case and digits pass through as typed.
    if (token == "Space")
        press.key = Qt::Key_Space;
    else if (token.at(0) >= 'a' && token.at(0) <= 'z')
        press.key = token.at(0).toUpper().unicode(); // Qt names Latin letter keys in capitals
    else
        press.key = token.at(0).unicode();
    return press;
}
} // namespace

// The hidden key sequence that opens the biography window.
class TestBiographyKeySequence : public QObject {
    Q_OBJECT

private slots:
    void keysHaveTheirForm()
    {
        const QString keys = BiographyKeys();
        QCOMPARE(keys.size(), BiographyKeySequence::Steps);
        // The first seven keys must be capitals A to Z and the rest digits.
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(i < 7 ? (keys.at(i) >= 'A' && keys.at(i) <= 'Z') : keys.at(i).isDigit(),
                     qPrintable(keys));
    }

    void typing_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("completions");
        QTest::addColumn<int>("stepsLeft");

        // The columns are the presses, the milliseconds before each press, the expected
        // completions, and StepsDone() at the end, whatever the column's name says.
        QTest::newRow("correct") << "S-V E R M E L O 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        QTest::newRow("first key without Shift") << "V E R M E L O 2 4 0 2 2 0 2 4" << 100 << 0 << 0;
        QTest::newRow("Shift held for the letters")
            << "S-V S-E S-R S-M S-E S-L S-O 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        // N- sends digits with KeypadModifier; mixed with main-row digits, the row must still
        // complete.
        QTest::newRow("keypad digits") << "S-V E R M E L O N-2 N-4 N-0 2 N-2 0 N-2 N-4" << 100 << 1 << 0;
        // The Cyrillic letters typed here stand on the same keys as the Latin ones, and the row
        // must still complete.
        QTest::newRow("Russian layout") << "S-М У К Ь У Д Щ 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        QTest::newRow("small Russian letters") << "S-м у к ь у д щ 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        QTest::newRow("other keys in between")
            << "S-V x E Q R 9 M E Space L O 1 2 4 0 2 7 2 0 2 S-A 4" << 100 << 1 << 0;
        QTest::newRow("4.9 s between keys") << "S-V E R M E L O 2 4 0 2 2 0 2 4" << 4900 << 1 << 0;
        QTest::newRow("5 s between keys") << "S-V E R M E L O 2 4 0 2 2 0 2 4" << 5000 << 0 << 0;
        // The pause plus the gap makes 5100 ms before E, so the row lapses, and E through 4
        // without a new S-V match nothing.
        QTest::newRow("one pause too long") << "S-V E R M wait:5000 E L O 2 4 0 2 2 0 2 4" << 100 << 0 << 0;
        QTest::newRow("too slow, then again")
            << "S-V E wait:6000 S-V E R M E L O 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        // R to M spans 8200 ms, yet each gap is only 4100 ms. Since completion is expected, the
        // repeated S-V must renew the time without undoing the three matched keys.
        QTest::newRow("Shift and the first key again give more time")
            << "S-V E R wait:4000 S-V wait:4000 M E L O 2 4 0 2 2 0 2 4" << 100 << 1 << 0;
        // The typed digits lack one of the paired 2s. After the eleventh key, 0 is skipped, 2
        // matches as the twelfth, and 4 is skipped, so StepsDone() stays at 12.
        QTest::newRow("a doubled key needs two presses") << "S-V E R M E L O 2 4 0 2 0 2 4" << 100 << 0 << 12;
        // R before E is skipped, E then matches as step 2, and with no later R the count stays at
        // 2.
        QTest::newRow("out of order") << "S-V R E M E L O 2 4 0 2 2 0 2 4" << 100 << 0 << 2;
        QTest::newRow("wrong first letter") << "S-E R M E L O 2 4 0 2 2 0 2 4" << 100 << 0 << 0;
        QTest::newRow("twice running")
            << "S-V E R M E L O 2 4 0 2 2 0 2 4 S-V E R M E L O 2 4 0 2 2 0 2 4" << 100 << 2 << 0;
        // 14 of the 15 keys are matched, with no completion.
        QTest::newRow("stops one short") << "S-V E R M E L O 2 4 0 2 2 0 2" << 100 << 0 << 14;
    }

    void typing()
    {
        QFETCH(QString, presses);
        QFETCH(int, gapMs);
        QFETCH(int, completions);
        QFETCH(int, stepsLeft);
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 24), QTime(12, 0)));
        BiographyKeySequence sequence(Keys);
        int completed = 0;
        for (const QString& token : presses.split(' ')) {
            if (token.startsWith("wait:")) {
                clock.advanceMs(token.mid(5).toInt());
                continue;
            }
            // The gap comes before every press, and a wait token adds to it, so wait:5000 with a
            // gap of 100 makes 5100 ms before the next key.
            clock.advanceMs(gapMs);
            const Press press = PressOf(token);
            if (sequence.KeyDown(press.key, press.modifiers, platform::currentDateTime()))
                ++completed;
        }
        QCOMPARE(completed, completions);
        // 0 after a completion, because the count starts over once the row is done.
        QCOMPARE(sequence.StepsDone(), stepsLeft);
    }
};

QTEST_GUILESS_MAIN(TestBiographyKeySequence)
#include "tst_biographykeysequence.moc"
