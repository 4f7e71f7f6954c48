/*
 * Table test for FieldOf, which returns the n-th field of a text split at a separator, counting
 * from 1, and an empty string when there is no such field. Each row's n is cast to quint8 before
 * the call.
 */
#include "common/FieldOf.h"

#include <QtTest>

class TestFieldOf : public QObject {
    Q_OBJECT

private slots:
    void fieldOf_data();
    void fieldOf();
};

void TestFieldOf::fieldOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << "45343.375|Зарядка" << 1 << "45343.375";
    QTest::newRow("second") << "45343.375|Зарядка" << 2 << "Зарядка";
    QTest::newRow("0 counts as 1") << "a|b" << 0 << "a";
    // The cast to quint8 makes 256 arrive as 0, which FieldOf treats like 1.
    QTest::newRow("256 wraps to 0, which counts as 1") << "a|b" << 256 << "a";
    QTest::newRow("middle of three") << "a|b|c" << 2 << "b";
    QTest::newRow("last of three") << "a|b|c" << 3 << "c";
    QTest::newRow("beyond the last") << "a|b|c" << 4 << "";
    QTest::newRow("no separator, first") << "abc" << 1 << "abc";
    QTest::newRow("no separator, second") << "abc" << 2 << "";
    // Empty fields still count: in '||x', field 2 is the empty text between the two separators.
    QTest::newRow("empty fields") << "||x" << 2 << "";
    QTest::newRow("field after empty ones") << "||x" << 3 << "x";
    QTest::newRow("empty last field") << "a|" << 2 << "";
    QTest::newRow("leading separator") << "|a" << 1 << "";
    // The next separator ends the field, so a name that itself contains the separator is cut
    // there.
    QTest::newRow("a name cut at its own separator") << "45343.375|Чай|с лимоном" << 2 << "Чай";
    QTest::newRow("empty text") << "" << 1 << "";
}

void TestFieldOf::fieldOf()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QTEST(FieldOf(text, static_cast<quint8>(n), QLatin1Char('|')), "field");
}

QTEST_APPLESS_MAIN(TestFieldOf)
#include "tst_fieldof.moc"
