/*
 * Checks InputMaskOf, which turns an edit mask in another mask notation into a Qt QLineEdit input
 * mask. It does so through a table of mask pairs, a case whose time separator comes from the
 * regional settings, and a real QLineEdit given a converted mask. The data function's rows reach
 * translation one by one through QFETCH.
 */
#include "common/EditMask.h"
#include "platform/RegionalSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class TestEditMask : public QObject {
    Q_OBJECT

private slots:
    void translation_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("inputMask");
        QTest::newRow("no mask") << ""
                                 << "";
        // Per these rows, 9 (optional digit) becomes Qt's 0 and 0 (required digit) becomes Qt's 9,
        // so the digit letters swap; a nonempty result gets ';_' unless the row sets its own
        // blank.
        QTest::newRow("optional digits") << "99999999"
                                         << "00000000;_";
        QTest::newRow("required digits") << "000"
                                         << "999;_";
        QTest::newRow("letters") << "Ll"
                                 << "Aa;_";
        QTest::newRow("letters or digits") << "Aa"
                                           << "Nn;_";
        QTest::newRow("any character") << "Cc"
                                       << "Xx;_";
        QTest::newRow("sign") << "#99"
                              << "#00;_";
        QTest::newRow("case") << ">L<l<>L"
                              << ">A<a!A;_";
        // The third field of the edit mask gives the blank character, here * instead of _. The
        // second field, 0 or 1, never shows in the result, as this row and the next prove.
        QTest::newRow("blank character field") << "99;0;*"
                                               << "00;*";
        QTest::newRow("save literals only") << "99;1"
                                            << "00;_";
        // A leading ! is dropped and the / date separator comes out as a dot.
        QTest::newRow("date") << "!99/99/9999;1;_"
                              << "00.00.0000;_";
        QTest::newRow("space and escapes") << "9_\\9\\;"
                                           << "0 \\9\\;;_";
        // Characters that are mask letters to Qt but literals in the edit mask get a backslash, so
        // Qt keeps them as text.
        QTest::newRow("literals that mean something to Qt") << "XHB[{9"
                                                            << "\\X\\H\\B\\[\\{0;_";
        QTest::newRow("plain literals") << "(999) Тел"
                                        << "(000) Тел;_";
        // A mask made of nothing but the trim sign converts to no mask at all, not to ';_'.
        QTest::newRow("only a trim sign") << "!"
                                          << "";
    }

    void translation()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, inputMask);
        QCOMPARE(InputMaskOf(editMask), inputMask);
    }

    void timeSeparatorFollowsRegionalSettings()
    {
        // The expected mask is built from the same platform call, so the test holds whatever
        // separator the locale uses.
        const QChar separator = platform::timeSeparator();
        const QString expected = QStringLiteral("00") + separator + QStringLiteral("00;_");
        QCOMPARE(InputMaskOf(QStringLiteral("99:99")), expected);
    }

    // What the dialogs rely on: an untouched field gives "", typed digits come back without blanks.
    void optionalDigitsInAField()
    {
        QLineEdit field;
        field.setInputMask(InputMaskOf(QStringLiteral("99999999")));
        // An untouched field reads as empty, not as eight blanks.
        QCOMPARE(field.text(), QString());
        // The letter a is refused by the digit positions, so only 123 is kept.
        QTest::keyClicks(&field, QStringLiteral("12a3"));
        QCOMPARE(field.text(), QStringLiteral("123"));
        field.setText(QStringLiteral("125"));
        QCOMPARE(field.text(), QStringLiteral("125"));
        // Text longer than the mask's eight positions is cut to the first eight.
        field.setText(QStringLiteral("1234567890"));
        QCOMPARE(field.text(), QStringLiteral("12345678"));
    }
};

QTEST_MAIN(TestEditMask)
#include "tst_editmask.moc"
