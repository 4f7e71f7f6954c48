/*
 * Tests the reminder list's calculations against a fixed week in February 2024: when a reminder
 * next fires from its set time and weekday field, and how ArmReminders rewrites each stored line
 * into the canonical tag. It also checks that names with straight quotes survive and that odd
 * numbers never break arming. Further cases cover the editor's rules for turning a masked
 * date-time field and seven weekday boxes into a weekday field or an error message. The rest
 * covers how ReminderList reloads its file and reports the first due reminder and the earliest
 * fire time, all under a comma decimal separator forced for the whole run.
 */
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"
#include "reminders/ReminderList.h"

#include <QtTest>

// Firing moments, the canonical rewrite of reminder lines, and the editor's field rules.
class TestReminderList : public QObject {
    Q_OBJECT

private:
    // 19.02.2024 is a Monday.
    static TDateTime at(int day, int hour, int minute = 0)
    {
        // Day 19 is Monday, so 20 is Tuesday and 25 is Sunday; at(26, 9) is the next Monday at
        // 09:00.
        return ToDateTimeValue(QDateTime(QDate(2024, 2, day), QTime(hour, minute)));
    }
    // A time of day is a fraction of 1440 minutes: 09:00 gives 540 / 1440 = 0.375, and 07:30 gives
    // 450 / 1440 = 0.3125.
    static QString timeOfDay(int hour, int minute = 0) { return NumberText((hour * 60 + minute) / 1440.0); }

private slots:
    // Set before the first test and cleared after the last, so every number text here, including
    // the literal "0,5" below, uses a comma.
    void initTestCase() { platform::overrideDecimalSeparator(QChar(',')); }
    void cleanupTestCase() { platform::overrideDecimalSeparator(std::nullopt); }

    void nextFiringMoment_data()
    {
        QTest::addColumn<QString>("setTime");
        QTest::addColumn<QString>("weekdays");
        // An expected value of 0.0 means the reminder never fires.
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("expected");

        // Monday 10:00 is past 09:00, so the following Monday, the 26th, is taken; at 08:00 the
        // same day still counts.
        QTest::newRow("Monday only, Monday after the time: next week")
            << timeOfDay(9) << "пн" << at(19, 10) << at(26, 9);
        QTest::newRow("Monday only, Monday before the time: today")
            << timeOfDay(9) << "пн" << at(19, 8) << at(19, 9);
        QTest::newRow("every day after the time: tomorrow")
            << timeOfDay(9) << "пн, вт, ср, чт, пт, сб, вс" << at(19, 10) << at(20, 9);
        QTest::newRow("Tuesday from Monday") << timeOfDay(9) << "вт" << at(19, 10) << at(20, 9);
        QTest::newRow("Wednesday") << timeOfDay(9) << "ср" << at(19, 10) << at(21, 9);
        QTest::newRow("Thursday") << timeOfDay(9) << "чт" << at(19, 10) << at(22, 9);
        QTest::newRow("Friday") << timeOfDay(9) << "пт" << at(19, 10) << at(23, 9);
        QTest::newRow("Saturday") << timeOfDay(9) << "сб" << at(19, 10) << at(24, 9);
        QTest::newRow("Sunday") << timeOfDay(9) << "вс" << at(19, 10) << at(25, 9);
        // Friday the 23rd at 20:00 is past 07:30, and Saturday and Sunday are not listed, so the
        // next moment is Monday the 26th.
        QTest::newRow("weekdays from Friday evening: Monday")
            << timeOfDay(7, 30) << "пн, вт, ср, чт, пт" << at(23, 20) << at(26, 7, 30);
        // A blank set time means 00:00, here on Wednesday the 21st.
        QTest::newRow("blank time fires at midnight") << ""
                                                      << "ср" << at(19, 10) << at(21, 0);
        QTest::newRow("no weekdays never fires") << timeOfDay(9) << "" << at(19, 8) << 0.0;
        QTest::newRow("capital weekday written by hand never fires")
            << timeOfDay(9) << "Пн" << at(19, 8) << 0.0;
        // A full date ahead keeps its exact moment as long as its own weekday is listed; the 28th
        // is a Wednesday.
        QTest::newRow("one-off ahead keeps its moment")
            << NumberText(at(28, 18, 30)) << "ср" << at(19, 8) << at(28, 18, 30);
        QTest::newRow("one-off a month ahead")
            << NumberText(ToDateTimeValue(QDateTime(QDate(2024, 3, 19), QTime(12, 0)))) << "вт" << at(19, 8)
            << ToDateTimeValue(QDateTime(QDate(2024, 3, 19), QTime(12, 0)));
        // A full date already past, or one whose weekday is not listed, gives 0.
        QTest::newRow("one-off past") << NumberText(at(19, 7)) << "пн" << at(19, 8) << 0.0;
        QTest::newRow("one-off without weekdays") << NumberText(at(28, 18)) << "" << at(19, 8) << 0.0;
    }

    void nextFiringMoment()
    {
        QFETCH(QString, setTime);
        QFETCH(QString, weekdays);
        QFETCH(double, now);
        QFETCH(double, expected);
        // Compared as NumberText, so two values that print alike count as equal.
        QCOMPARE(NumberText(NextFiringMoment(setTime, weekdays, now)), NumberText(expected));
    }

    void armingRewritesEveryLine()
    {
        QStringList list = {
            "<Памятка имя=\"Зарядка\" время_установки=\"" + timeOfDay(9) +
                "\" дни_недели=\"пн, вт, ср, чт, пт\" время_запуска=\"0\">",
            // Kept although it lies in the past: such a reminder is simply due.
            "<Памятка имя=\"Старое\" время_установки=\"\" дни_недели=\"\" время_запуска=\"" +
                NumberText(at(1, 9)) + "\">",
            "мусор без тега",
            "<памятка ИМЯ='Руками' время_запуска='' дни_недели='вт' extra='x'>",
            "<Памятка имя=\"Цитата \"в кавычках\"\" время_установки=\"\" дни_недели=\"\" "
            "время_запуска=\"0\">",
        };
        // Every line is rewritten in place with a fresh fire time, with Monday the 19th at 10:00
        // as now.
        ArmReminders(list, at(19, 10));
        // The weekday reminder set for 09:00 moves from fire time 0 to Tuesday 09:00, since
        // Monday's 09:00 has passed.
        QCOMPARE(list.at(0), "<Памятка имя=\"Зарядка\" время_установки=\"" + timeOfDay(9) +
                                 "\" дни_недели=\"пн, вт, ср, чт, пт\" время_запуска=\"" +
                                 NumberText(at(20, 9)) + "\">");
        QCOMPARE(list.at(1), "<Памятка имя=\"Старое\" время_установки=\"\" дни_недели=\"\" время_запуска=\"" +
                                 NumberText(at(1, 9)) + "\">");
        // A line that is no reminder (typed by hand, or a list saved in another encoding) is kept
        // as it is: rewriting it as an empty reminder would destroy it.
        QCOMPARE(list.at(2), QString("мусор без тега"));
        // The tag and attribute names are matched in any case, and single quotes are accepted. The
        // line comes back with the canonical tag and attributes in fixed order: the missing set
        // time is blank, the extra attribute is dropped, and the moment is Tuesday midnight.
        QCOMPARE(list.at(3),
                 "<Памятка имя=\"Руками\" время_установки=\"\" дни_недели=\"вт\" время_запуска=\"" +
                     NumberText(at(20, 0)) + "\">");
        // A straight quote inside the name ends it, so only "Цитата " remains and the rest of the
        // quoted text is lost.
        QCOMPARE(
            list.at(4),
            QString("<Памятка имя=\"Цитата \" время_установки=\"\" дни_недели=\"\" время_запуска=\"0\">"));
    }

    void straightQuotesInANameBecomeCurlyOnes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("none") << "Обед"
                              << "Обед";
        // An opening straight quote becomes “ and a closing one becomes ”; a lone one is taken as
        // opening.
        QTest::newRow("a pair") << "Фильм \"Дюна\""
                                << "Фильм “Дюна”";
        QTest::newRow("a lone one") << "5\" экран"
                                    << "5“ экран";
    }
    void straightQuotesInANameBecomeCurlyOnes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(NameWithoutStraightQuotes(typed), kept);
        // Written and read back, the name and the attributes after it survive.
        const QString line = ReminderLine({NameWithoutStraightQuotes(typed), "0,5", "вт", "0"});
        QCOMPARE(ReadReminder(line).name, kept);
        QCOMPARE(ReadReminder(line).weekdays, QString("вт"));
    }

    void oddMomentsNeverCrash_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("huge") << "1e308";
        QTest::newRow("negative") << "-5";
        QTest::newRow("nan") << "nan";
        // 3000000 days lies past year 9999.
        QTest::newRow("past year 9999") << "3000000";
        QTest::newRow("garbage") << "\x01\x02абв";
    }

    void oddMomentsNeverCrash()
    {
        QFETCH(QString, moment);
        // The odd text goes into both the set time and the fire time, so both reading and rearming
        // meet it.
        QStringList list = {"<Памятка имя=\"x\" время_установки=\"" + moment +
                            "\" дни_недели=\"пн\" время_запуска=\"" + moment + "\">"};
        ArmReminders(list, at(19, 10));
        // Whatever the value, the line stays a single reminder with its name intact.
        QCOMPARE(list.size(), 1);
        QVERIFY(list.at(0).startsWith("<Памятка имя=\"x\""));
    }

    void weekdaysOfEditor_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("expected");
        // A full date decides the weekday by itself: 25.12.2030 gives Wednesday whatever boxes are
        // ticked.
        QTest::newRow("full date wins over boxes") << "25.12.2030 18:30:00"
                                                   << "1111111"
                                                   << "ср";
        QTest::newRow("time only, Monday and Friday") << "  .  .     09:00:00"
                                                      << "1000100"
                                                      << "пн, пт";
        QTest::newRow("no box") << "  .  .     09:00:00"
                                << "0000000"
                                << "";
        QTest::newRow("all boxes") << "  .  .       :  :  "
                                   << "1111111"
                                   << "пн, вт, ср, чт, пт, сб, вс";
    }

    void weekdaysOfEditor()
    {
        QFETCH(QString, field);
        QFETCH(QString, boxes);
        QFETCH(QString, expected);
        // Box i stands for the i-th weekday counted from Monday, so "1000100" ticks Monday and
        // Friday.
        std::array<bool, 7> checked{};
        for (int i = 0; i < 7; ++i)
            checked[i] = boxes.at(i) == '1';
        QCOMPARE(WeekdaysOfEditor(field, checked), expected);
    }

    void dateTimeFieldProblem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Blank parts of the mask are allowed. Only a filled-in date or time that does not exist
        // is reported, and the message names the wrong part, or both.
        QTest::newRow("blank is fine") << "  .  .       :  :  "
                                       << "";
        QTest::newRow("valid") << "20.02.2024 13:00:00"
                               << "";
        QTest::newRow("time only") << "  .  .     09:00:00"
                                   << "";
        QTest::newRow("date only") << "20.02.2024   :  :  "
                                   << "";
        // 31 February does not exist, so the date is reported even though the time is fine.
        QTest::newRow("bad date") << "31.02.2024 10:00:00"
                                  << "Дата \"31.02.2024\" записана неправильно!";
        QTest::newRow("bad time") << "01.02.2024 25:00:00"
                                  << "Время \"25:00:00\" записано неправильно!";
        QTest::newRow("both bad") << "99.99.9999 99:99:99"
                                  << "Дата и время \"99.99.9999 99:99:99\" записаны неправильно!";
    }

    void dateTimeFieldProblem()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QCOMPARE(DateTimeFieldProblem(field), message);
    }

    // The refresh may take the lines from memory while the file looks unchanged, but whatever
    // another copy does to the file is seen by the next reload.
    void reloadSeesEveryChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("replaced by a rename, same size") << "rename" << QStringList{"Вторая"};
        QTest::newRow("written in place, same size") << "in place" << QStringList{"Вторая"};
        QTest::newRow("written in place, longer") << "in place" << QStringList{"Вторая", "Третья"};
        QTest::newRow("removed") << "remove" << QStringList();
    }

    void reloadSeesEveryChange()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Список памяток.txt");
        QVERIFY(SaveList({"Первая"}, path));
        // The file is aged an hour so that any later write leaves a modification time different
        // from the one the list first saw.
        QFile aged(path);
        QVERIFY(aged.open(QIODevice::ReadWrite));
        QVERIFY(
            aged.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        aged.close();
        ReminderList list(path);
        list.reload();
        // Lines edited in memory do not outlast a reload while the file is unchanged: the reload
        // gives back what the file holds.
        list.lines() = {"в памяти"};
        list.reload();
        QCOMPARE(list.lines(), QStringList{"Первая"});

        if (how == "rename") {
            // SaveList writes the whole file anew; "Вторая" has as many letters as "Первая", so
            // the size does not change.
            QVERIFY(SaveList(expected, path));
        } else if (how == "remove") {
            QVERIFY(QFile::remove(path));
        } else {
            // Opened for reading and writing without truncation, so the text overwrites the old
            // bytes from the start: one line keeps the size, two lines make the file longer.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Written with CRLF line ends in the ANSI code page, the same form the list reads back
            // into lines.
            QVERIFY(file.write(platform::encodeAnsi(expected.join("\r\n") + "\r\n")) > 0);
        }
        list.reload();
        // A removed file reloads as an empty list.
        QCOMPARE(list.lines(), expected);
    }

    // One look finds both the first reminder due, in list order, and the earliest moment.
    void due_data()
    {
        QTest::addColumn<QStringList>("fireTimes");
        QTest::addColumn<int>("first");
        QTest::addColumn<double>("earliest");
        // first is the index of the first line in list order whose moment is at or before now, or
        // -1. earliest is the smallest moment other than 0, or 0.0 when there is none.
        QTest::newRow("none") << QStringList() << -1 << 0.0;
        QTest::newRow("one ahead") << QStringList{NumberText(at(20, 9))} << -1 << at(20, 9);
        QTest::newRow("the earliest, not the first")
            << QStringList{NumberText(at(21, 9)), NumberText(at(20, 9)), NumberText(at(22, 9))} << -1
            << at(20, 9);
        QTest::newRow("0 and empty are nothing pending")
            << QStringList{"0", "", NumberText(at(21, 9))} << -1 << at(21, 9);
        QTest::newRow("a moment already past counts, and is due")
            << QStringList{NumberText(at(21, 9)), NumberText(at(19, 9))} << 1 << at(19, 9);
        QTest::newRow("of two due, the first in the list")
            << QStringList{NumberText(at(21, 9)), NumberText(at(19, 10)), NumberText(at(19, 9))} << 1
            << at(19, 9);
    }

    void due()
    {
        QFETCH(QStringList, fireTimes);
        QFETCH(int, first);
        QFETCH(double, earliest);
        // Now is Tuesday the 20th at 08:00.
        const TDateTime now = at(20, 8);
        // Built without a path; its lines are filled directly in memory.
        ReminderList list;
        for (const QString& fireTime : fireTimes)
            list.lines().append(ReminderLine({"Памятка", "", "", fireTime}));
        QCOMPARE(list.due(now).first, first);
        QCOMPARE(list.due(now).earliest, earliest);
        // Asked again over the kept moments, and after lines changed in every way the list can.
        QCOMPARE(list.due(now).first, first);
        // A line appended with a moment on the 1st becomes the earliest. It is the first due only
        // when no earlier line was due.
        list.lines().append(ReminderLine({"Раньше всех", "", "", NumberText(at(1, 9))}));
        QCOMPARE(list.due(now).earliest, at(1, 9));
        QCOMPARE(list.due(now).first, first >= 0 ? first : list.size() - 1);
        // Resetting that line to 0 brings both answers back to what they were, so nothing from the
        // dropped moment lingers.
        list.lines().last() = ReminderLine({"Раньше всех", "", "", "0"});
        QCOMPARE(list.due(now).earliest, earliest);
        QCOMPARE(list.due(now).first, first);
        // Replacing the whole list leaves only Monday 07:00, which is due at index 0 and is also
        // the earliest.
        list.lines() = QStringList{ReminderLine({"Другая", "", "", NumberText(at(19, 7))})};
        QCOMPARE(list.due(now).first, 0);
        QCOMPARE(list.due(now).earliest, at(19, 7));
    }
};

QTEST_MAIN(TestReminderList)
#include "tst_reminderlist.moc"
