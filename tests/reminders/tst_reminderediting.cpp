/*
 * Drives the reminder-editing functions directly on a QStringList and a file in a TestFolder, then
 * checks both the list in memory and what LoadList reads back, so each edit is seen to be saved as
 * well as applied. Every change or add is given the same moment, Tuesday 20.02.2024 10:00, so the
 * fire times it computes can be written out exactly. Deletion is checked against a list that
 * another copy may have altered after the user was asked. Browsing is checked for wrap-around at
 * both ends, and saving for reminders that can never fire.
 */
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderEditing.h"
#include "reminders/ReminderList.h"

#include <QtTest>

namespace {
// Every line built here has set time 0.5, which is noon, and Tuesday as its only weekday, so only
// the name and the fire time vary between rows.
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
    void aReminderThatCannotFireIsSavedAndExplained_data();
    void aReminderThatCannotFireIsSavedAndExplained();
};

void TestReminderEditing::changeBeyondTheEndPadsTheList()
{
    TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    const TDateTime tuesdayMorning = ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
    QStringList list{Line("Обед", "0")};
    // Index 2 lies past the one-line list, so index 1 is filled with an empty line. The expected
    // list gives the untouched Обед line the same new fire time as the edited one, so a change
    // rearms every reminder, not only the edited one, and then writes the file.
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
    // All four lines share one fire time; the rows differ only in where the asked line now sits,
    // or whether it is still there.
    const QString a = Line("А", "45342.5");
    const QString b = Line("Б", "45342.5");
    const QString c = Line("В", "45342.5");
    const QString x = Line("Икс", "45342.5");
    QTest::newRow("still in its place") << QStringList{a, b, c} << 1 << b << 1 << QStringList{a, c};
    QTest::newRow("another copy added one before it")
        << QStringList{x, a, b, c} << 1 << b << 2 << QStringList{x, a, c};
    // The same reminder, rearmed to 45349.5 (seven days after 45342.5), is still the one the user
    // was asked about: a match does not need an equal fire time.
    QTest::newRow("it fired meanwhile")
        << QStringList{a, Line("Б", "45349.5"), c} << 1 << b << 1 << QStringList{a, c};
    QTest::newRow("another copy deleted it") << QStringList{a, c} << 1 << b << -1 << QStringList{a, c};
    QTest::newRow("the list was emptied") << QStringList{} << 0 << a << -1 << QStringList{};
    // Index 5 is beyond the list and the asked text is empty, so nothing matches, not even the
    // line with an empty name.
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
    // The return is the index actually removed, or -1 when no line matches the asked one; in that
    // case the list stays as it was.
    QTEST(DeleteReminder(now, index, asked, path), "removed");
    QCOMPARE(now, left);
    QStringList saved;
    // The result of LoadList is left unchecked: in the emptied-list row, saved ends up empty
    // whether or not there is anything to load. In the other rows that return -1, the file must
    // still hold the untouched list.
    LoadList(saved, path);
    QCOMPARE(saved, left);
}

void TestReminderEditing::browsingWraps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // From the last of three, next wraps to 0; from the first, previous wraps to 2. With no
    // reminders the index is -1, next gives 0 and previous stays -1.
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

void TestReminderEditing::aReminderThatCannotFireIsSavedAndExplained_data()
{
    QTest::addColumn<QString>("setTime");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<bool>("change");
    // A piece of the explanation, or "" when the reminder fires and nothing is said.
    QTest::addColumn<QString>("explanation");
    // Builds a full date-and-time value, while the time-of-day rows use a fraction under 1, such
    // as 0.375 for 09:00.
    const auto moment = [](int year, int month, int day, int hour, int minute, int second) {
        return NumberText(ToDateTimeValue(QDateTime(QDate(year, month, day), QTime(hour, minute, second))));
    };
    const QString passed = QStringLiteral("уже прошло");
    const QString noWeekday = QStringLiteral("у нее нет даты и не выбран ни один день недели");
    // It is Tuesday, 20.02.2024 10:00:00.
    QTest::newRow("a one-off years ago")
        << moment(2020, 1, 1, 10, 0, 0) << "ср" << false << "ее время 01.01.2020 10:00:00 уже прошло";
    QTest::newRow("a one-off a minute ago") << moment(2024, 2, 20, 9, 59, 0) << "вт" << false << passed;
    QTest::newRow("a one-off a second ago") << moment(2024, 2, 20, 9, 59, 59) << "вт" << false << passed;
    QTest::newRow("a one-off a second ahead") << moment(2024, 2, 20, 10, 0, 1) << "вт" << false << "";
    QTest::newRow("a one-off years ahead") << moment(2030, 12, 25, 18, 30, 0) << "ср" << false << "";
    QTest::newRow("a time of day without weekdays") << NumberText(0.375) << "" << false << noWeekday;
    QTest::newRow("a blank field without weekdays") << ""
                                                    << "" << false << noWeekday;
    QTest::newRow("a blank field on weekdays: midnight") << ""
                                                         << "пн, вт" << false << "";
    // At 10:00 on a Tuesday, Tuesday 09:00 is an hour gone, so the reminder is set for 09:00 the
    // following Tuesday and no explanation is given.
    QTest::newRow("a time passed today moves to next week") << NumberText(0.375) << "вт" << false << "";
    // Weekdays are matched only as written in lower case: a capitalised one counts as no weekday
    // at all.
    QTest::newRow("capital weekdays written by hand") << NumberText(0.375) << "Пн" << false << noWeekday;
    // 25.12.2030 is a Wednesday (see the weekday rows that pair it with ср). A dated reminder
    // whose own weekday is not selected finds no moment ahead.
    QTest::newRow("a one-off ahead without its weekday")
        << moment(2030, 12, 25, 18, 30, 0) << "" << false << "не нашлось ни одного времени в будущем";
    QTest::newRow("a snoozed reminder changed to the past")
        << moment(2024, 2, 19, 8, 0, 0) << "пн" << true << "ее время 19.02.2024 08:00:00 уже прошло";
    QTest::newRow("a snoozed reminder changed to weekdays") << NumberText(0.375) << "пт" << true << "";
}

void TestReminderEditing::aReminderThatCannotFireIsSavedAndExplained()
{
    QFETCH(QString, setTime);
    QFETCH(QString, weekdays);
    QFETCH(bool, change);
    QFETCH(QString, explanation);
    TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    const TDateTime now = ToDateTimeValue(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
    // The typed line always carries fire time 0, so only adding or changing it decides whether a
    // moment gets set.
    const QString typed = ReminderLine({QStringLiteral("Чай"), setTime, weekdays, QStringLiteral("0")});
    QStringList list{Line("Обед", "0")};
    int index = 0;
    if (change) {
        // Snoozed to five minutes from now: the change must not keep that moment.
        list.append(Line("Чай", NumberText(now + 5.0 / 1440)));
        index = 1;
        ChangeReminder(list, index, typed, path, now);
    } else {
        // AddReminder returns the index where the new line went, which every check below reads
        // back.
        index = AddReminder(list, typed, path, now);
    }
    const QString why = WhyReminderNeverFires(list.at(index), now);
    if (explanation.isEmpty()) {
        QCOMPARE(why, QString());
        // When the reminder fires, the stored fire time must lie after now.
        QVERIFY(TextToRealQuiet(ReadReminder(list.at(index)).fireTime) > now);
        return;
    }
    QVERIFY2(why.contains(explanation), qPrintable(why));
    QVERIFY2(why.startsWith(QStringLiteral("Памятка \"Чай\" не сработает")), qPrintable(why));
    // Kept as the user saved it, with nothing pending.
    QStringList saved;
    QVERIFY(LoadList(saved, path));
    // Both branches end with two lines: Обед plus either the added Чай or the changed line that
    // replaced the snoozed copy.
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(index), ReminderLine({QStringLiteral("Чай"), setTime, weekdays, QStringLiteral("0")}));
}

QTEST_GUILESS_MAIN(TestReminderEditing)
#include "tst_reminderediting.moc"
