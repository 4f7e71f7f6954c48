#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderEditing.h"
#include "reminders/ReminderList.h"

#include <QtTest>

namespace {
QString Line(const QString& name, const QString& fireTime)
{
    return ReminderLine({name, NumberText(0.5), QStringLiteral("вт"), fireTime});
}
} // namespace

// What the editor's buttons do to the list, without the window.
class TestReminderEditing : public QObject {
    Q_OBJECT

private slots:
    void changeBeyondTheEndPadsTheList();
    void deletesTheReminderTheUserWasAskedAbout_data();
    void deletesTheReminderTheUserWasAskedAbout();
    void browsingWraps_data();
    void browsingWraps();
};

void TestReminderEditing::changeBeyondTheEndPadsTheList()
{
    TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    const TDateTime tuesdayMorning = ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
    QStringList list{Line("Обед", "0")};
    ChangeReminder(list, 2, Line("Сон", "0"), path, tuesdayMorning);
    // The padding line is no reminder: it stays empty and never fires.
    const QStringList expected{Line("Обед", NumberText(45342.5)), QString(),
                               Line("Сон", NumberText(45342.5))};
    QCOMPARE(list, expected);
    QStringList saved;
    QVERIFY(LoadList(saved, path));
    QCOMPARE(saved, expected);
}

void TestReminderEditing::deletesTheReminderTheUserWasAskedAbout_data()
{
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("left");
    const QString a = Line("А", "45342.5");
    const QString b = Line("Б", "45342.5");
    const QString c = Line("В", "45342.5");
    const QString x = Line("Икс", "45342.5");
    QTest::newRow("still in its place") << QStringList{a, b, c} << 1 << b << 1 << QStringList{a, c};
    QTest::newRow("another copy added one before it")
        << QStringList{x, a, b, c} << 1 << b << 2 << QStringList{x, a, c};
    QTest::newRow("it fired meanwhile")
        << QStringList{a, Line("Б", "45349.5"), c} << 1 << b << 1 << QStringList{a, c};
    QTest::newRow("another copy deleted it") << QStringList{a, c} << 1 << b << -1 << QStringList{a, c};
    QTest::newRow("the list was emptied") << QStringList{} << 0 << a << -1 << QStringList{};
    QTest::newRow("asked about no line")
        << QStringList{a, Line("", "0")} << 5 << "" << -1 << QStringList{a, Line("", "0")};
}

void TestReminderEditing::deletesTheReminderTheUserWasAskedAbout()
{
    QFETCH(QStringList, now);
    QFETCH(int, index);
    QFETCH(QString, asked);
    QFETCH(QStringList, left);
    TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    QTEST(DeleteReminder(now, index, asked, path), "removed");
    QCOMPARE(now, left);
    QStringList saved;
    LoadList(saved, path);
    QCOMPARE(saved, left);
}

void TestReminderEditing::browsingWraps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::newRow("middle") << 1 << 3 << 2 << 0;
    QTest::newRow("last") << 2 << 3 << 0 << 1;
    QTest::newRow("first") << 0 << 3 << 1 << 2;
    QTest::newRow("single") << 0 << 1 << 0 << 0;
    QTest::newRow("empty") << -1 << 0 << 0 << -1;
}

void TestReminderEditing::browsingWraps()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QTEST(NextReminderIndex(index, count), "next");
    QTEST(PreviousReminderIndex(index, count), "previous");
}

QTEST_GUILESS_MAIN(TestReminderEditing)
#include "tst_reminderediting.moc"
