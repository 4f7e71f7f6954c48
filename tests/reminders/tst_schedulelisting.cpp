/*
 * Tests BuildScheduleListing, which turns stored reminder lines into a schedule listing. The
 * listing is a heading, an empty line, then one "dd.MM.yyyy hh:mm:ss - name" line for each pending
 * reminder. Lines are sorted by moment, and reminders at the same moment are sorted by name
 * ignoring letter case. The data-driven test covers what is left out and the order. The second
 * test checks that the output list is replaced, not appended to.
 */
#include "common/NumbersAndDates.h"
#include "reminders/ReminderList.h"
#include "reminders/ScheduleListing.h"

#include <QtTest>

namespace {
// Converts a local date and time in 2024 to the stored date-time value, then to text with
// NumberText, the same form the reminder lines keep. Moment(1, 3, 10, 30) is therefore listed as
// "01.03.2024 10:30:00".
QString Moment(int day, int month, int hour, int minute)
{
    return NumberText(ToDateTimeValue(QDateTime(QDate(2024, month, day), QTime(hour, minute))));
}

// Only the name and the fire time vary between rows; the set time "0" and the weekdays "пн" stay
// fixed.
QString Line(const QString& name, const QString& fireTime)
{
    return ReminderLine({name, QStringLiteral("0"), QStringLiteral("пн"), fireTime});
}

const QString Heading = QStringLiteral("Расписание ближайших памяток:");
} // namespace

// The schedule listing behind "Список...".
class TestScheduleListing : public QObject {
    Q_OBJECT

private slots:
    void listsPendingRemindersInTimeOrder_data();
    void listsPendingRemindersInTimeOrder();
    void replacesWhatTheListHeld();
};

void TestScheduleListing::listsPendingRemindersInTimeOrder_data()
{
    QTest::addColumn<QStringList>("reminders");
    QTest::addColumn<QStringList>("listing");
    // Even an empty reminder list yields the heading and the empty line.
    QTest::newRow("no reminders") << QStringList{} << QStringList{Heading, ""};
    // A fire time of "0" marks a fired one-off, and an empty fire time or a line not in reminder
    // form cannot be read, so only "Будет" is listed.
    QTest::newRow("fired one-offs and unreadable lines are left out")
        << QStringList{Line("Было", "0"), Line("Срабатывает", ""), "мусор",
                       Line("Будет", Moment(1, 3, 10, 30))}
        << QStringList{Heading, "", "01.03.2024 10:30:00 - Будет"};
    // 29.02 exists because 2024 is a leap year; the output follows the moments, not the order of
    // the input.
    QTest::newRow("days in order, whatever the list order")
        << QStringList{Line("Позже", Moment(11, 3, 8, 0)), Line("Раньше", Moment(9, 3, 23, 0)),
                       Line("Ещё раньше", Moment(29, 2, 23, 59))}
        << QStringList{Heading, "", "29.02.2024 23:59:00 - Ещё раньше", "09.03.2024 23:00:00 - Раньше",
                       "11.03.2024 08:00:00 - Позже"};
    QTest::newRow("hours of one day in order")
        << QStringList{Line("Ужин", Moment(1, 3, 18, 0)), Line("Завтрак", Moment(1, 3, 8, 0)),
                       Line("Обед", Moment(1, 3, 13, 0))}
        << QStringList{Heading, "", "01.03.2024 08:00:00 - Завтрак", "01.03.2024 13:00:00 - Обед",
                       "01.03.2024 18:00:00 - Ужин"};
    // Case-sensitively "Б" would sort before "а"; the expected "а" first shows that case is
    // ignored.
    QTest::newRow("one moment: names ignoring letter case")
        << QStringList{Line("Б", Moment(1, 3, 8, 0)), Line("а", Moment(1, 3, 8, 0)),
                       Line("b", Moment(1, 3, 8, 0)), Line("A", Moment(1, 3, 8, 0))}
        << QStringList{Heading,
                       "",
                       "01.03.2024 08:00:00 - A",
                       "01.03.2024 08:00:00 - b",
                       "01.03.2024 08:00:00 - а",
                       "01.03.2024 08:00:00 - Б"};
    // Only the text before the bar is shown as the name.
    QTest::newRow("a name is cut at its bar") << QStringList{Line("Чай|с лимоном", Moment(1, 3, 8, 0))}
                                              << QStringList{Heading, "", "01.03.2024 08:00:00 - Чай"};
    // Moments are not compared with the current time, so a past moment still appears.
    QTest::newRow("a moment long past is still listed")
        << QStringList{Line("Забыто", Moment(1, 1, 9, 0))}
        << QStringList{Heading, "", "01.01.2024 09:00:00 - Забыто"};
}

void TestScheduleListing::listsPendingRemindersInTimeOrder()
{
    QFETCH(QStringList, reminders);
    QStringList listing;
    BuildScheduleListing(reminders, listing);
    QTEST(listing, "listing");
}

void TestScheduleListing::replacesWhatTheListHeld()
{
    // The stale entry must be gone afterwards, not kept ahead of the heading.
    QStringList listing{"старое"};
    BuildScheduleListing({Line("Сон", Moment(1, 3, 22, 0))}, listing);
    QCOMPARE(listing, QStringList({Heading, "", "01.03.2024 22:00:00 - Сон"}));
}

QTEST_GUILESS_MAIN(TestScheduleListing)
#include "tst_schedulelisting.moc"
