/*
 * Tests the snooze helpers behind the pop-up. AnnouncedReminderName takes the reminder name from
 * an announcement of the form "name: dd.MM.yyyy hh:mm:ss". SnoozeLineIndex uses that name to pick
 * which list line the announcement refers to, starting from the editor's current index.
 * SnoozeReminder sets that line's fire time to a given moment plus some minutes and saves the
 * list. The file checks compare raw bytes and confirm that no "~" backup is left behind.
 */
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"
#include "platform/CodePage.h"
#include "reminders/ReminderList.h"
#include "reminders/Snooze.h"

#include <QtTest>

// Which reminder the pop-up's snooze applies to, and the line and file it writes.
class TestSnooze : public QObject {
    Q_OBJECT

private:
    // The fire time defaults to a fixed stored value; the set time and weekdays are fixed so that
    // only the name and the fire time differ between lines.
    static QString line(const QString& name, const QString& fireTime = QStringLiteral("45342.5"))
    {
        return ReminderLine({name, QStringLiteral("0.5"), QStringLiteral("пн, ср"), fireTime});
    }

    static QStringList namedList(const QStringList& names)
    {
        QStringList list;
        for (const QString& name : names)
            list.append(line(name));
        return list;
    }

    // Expected file content: each line is encoded with the ANSI code page and followed by CR LF,
    // including the last line.
    static QByteArray fileBytes(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& text : lines)
            bytes += platform::encodeAnsi(text) + "\r\n";
        return bytes;
    }

    // The moment snoozes count from; 5 minutes gives 20.02.2024 13:12:30.
    const QDateTime now{QDate(2024, 2, 20), QTime(13, 7, 30)};

private slots:
    void announcedName_data()
    {
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<bool>("hasName");
        QTest::addColumn<QString>("name");
        QTest::newRow("name and moment") << "Обед: 20.02.2024 13:00:00" << true << "Обед";
        // The name runs up to the ": " that comes just before the moment, so an earlier ": " stays
        // part of the name.
        QTest::newRow("name holding ': '") << "Звонок: маме: 20.02.2024 13:00:00" << true << "Звонок: маме";
        QTest::newRow("empty name") << ": 20.02.2024 13:00:00" << true << "";
        // Spaces may take the place of the date digits, but the moment must keep its full length;
        // a time without seconds gives no name.
        QTest::newRow("moment without a date") << "Подъём:   .  .     07:00:00" << true << "Подъём";
        QTest::newRow("empty slot") << "" << false << "";
        QTest::newRow("no moment") << "Обед" << false << "";
        QTest::newRow("no separator") << "Обед 20.02.2024 13:00:00" << false << "";
        QTest::newRow("moment cut short") << "Обед: 20.02.2024 13:00" << false << "";
    }
    void announcedName()
    {
        QFETCH(QString, announcement);
        QFETCH(bool, hasName);
        QFETCH(QString, name);
        const std::optional<QString> found = AnnouncedReminderName(announcement);
        QCOMPARE(found.has_value(), hasName);
        if (hasName)
            QCOMPARE(*found, name);
    }

    void lineIndex_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<int>("expected");
        const QStringList names{"Обед", "Звонок", "Обед", "Сон"};
        const QString moment = QStringLiteral(": 20.02.2024 13:00:00");
        // The current index wins when its name matches. Otherwise the first line with that name
        // wins: with current index 1 ("Звонок"), "Обед" gives 0, not 2.
        QTest::newRow("current line announced") << names << 2 << "Обед" + moment << 2;
        QTest::newRow("editor browsed away") << names << 3 << "Звонок" + moment << 1;
        QTest::newRow("mirror never moved") << names << 0 << "Сон" + moment << 3;
        QTest::newRow("first of equal names") << names << 1 << "Обед" + moment << 0;
        // When the name is found, an out-of-range current index does not matter; when nothing
        // matches (a missing name, different letter case or an empty slot), the current index is
        // returned unchanged.
        QTest::newRow("current beyond the list") << names << 7 << "Сон" + moment << 3;
        QTest::newRow("name not in the list") << names << 3 << "Удалённая" + moment << 3;
        QTest::newRow("empty slot") << names << 1 << "" << 1;
        QTest::newRow("names differ in case") << names << 0 << "сон" + moment << 0;
        QTest::newRow("empty list") << QStringList() << -1 << "Сон" + moment << -1;
    }
    void lineIndex()
    {
        QFETCH(QStringList, names);
        QFETCH(int, currentIndex);
        QFETCH(QString, announcement);
        QFETCH(int, expected);
        QCOMPARE(SnoozeLineIndex(namedList(names), currentIndex, announcement), expected);
    }

    void snoozeWritesTheLineAndThePlainFile_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("5") << 5;
        QTest::newRow("10") << 10;
        QTest::newRow("20") << 20;
        // Zero puts the moment at now, and a negative count puts it in the past; both are written
        // the same way.
        QTest::newRow("0: due at once") << 0;
        QTest::newRow("negative: in the past") << -5;
    }
    void snoozeWritesTheLineAndThePlainFile()
    {
        QFETCH(int, minutes);
        TestFolder folder;
        const QString path = folder.file("Список памяток.txt");
        // Index 1 holds fire time "0", a fired one-off, and snoozing gives it a new moment.
        QStringList list{line("Обед"), line("Звонок", "0"), line("Сон")};
        const QStringList before = list;

        const SnoozedReminder snoozed = SnoozeReminder(list, path, 1, minutes, ToDateTimeValue(now));

        // The expected value comes from QDateTime.addSecs, independent of SnoozeReminder's own
        // arithmetic; the qint64 cast keeps minutes * 60 in 64 bits.
        const QString moment = NumberText(ToDateTimeValue(now.addSecs(qint64(minutes) * 60)));
        QVERIFY(snoozed.done);
        QCOMPARE(snoozed.name, QStringLiteral("Звонок"));
        QCOMPARE(NumberText(snoozed.moment), moment);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0], before[0]);
        QCOMPARE(list[1], line("Звонок", moment));
        QCOMPARE(list[2], before[2]);
        // The whole list is saved as a plain file, with no backup copy.
        QCOMPARE(folder.read("Список памяток.txt"), fileBytes(list));
        QVERIFY(!QFile::exists(path + "~"));
    }

    void lineWithoutMomentIsSavedAsItIs()
    {
        TestFolder folder;
        const QString path = folder.file("Список памяток.txt");
        QStringList list{QStringLiteral("просто текст"), QStringLiteral("<Памятка имя=\"Без момента\">")};
        const QStringList before = list;
        for (int index : {0, 1}) {
            // Neither line holds a moment, yet done is true. The name is empty for plain text and
            // taken from the tag for the tagged line, and the lines are saved unchanged.
            const SnoozedReminder snoozed = SnoozeReminder(list, path, index, 5, ToDateTimeValue(now));
            QVERIFY(snoozed.done);
            QCOMPARE(snoozed.name, index == 0 ? QString() : QStringLiteral("Без момента"));
        }
        QCOMPARE(list, before);
        QCOMPARE(folder.read("Список памяток.txt"), fileBytes(before));
    }

    void nothingOutsideTheList()
    {
        TestFolder folder;
        const QString path = folder.file("Список памяток.txt");
        // For -1 and for indices at or past the list size of 2, the result is not done, the list
        // is untouched and no file is created.
        for (int index : {-1, 2, 5}) {
            QStringList list{line("Обед"), line("Сон")};
            const QStringList before = list;
            QVERIFY(!SnoozeReminder(list, path, index, 5, ToDateTimeValue(now)).done);
            QCOMPARE(list, before);
            QVERIFY(!QFile::exists(path));
        }
    }
};

QTEST_GUILESS_MAIN(TestSnooze)
#include "tst_snooze.moc"
