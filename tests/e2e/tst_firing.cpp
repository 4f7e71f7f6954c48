/*
 * Starts the real program in a fresh temporary folder and watches the files it writes: slot 0 of
 * Конфигурация.tmp carries the heartbeat, slot 4 the announced reminder's name and time, and slot
 * 5 holds "true" while an announcement is open. The first test plants two reminders due a minute
 * ago. It checks that they are announced one after the other, with the second held back until the
 * test writes "false" to slot 5. It also checks that the saved list spends the one-off reminder
 * and moves the repeating one on a week. The second test checks the settings file that a first
 * start writes. Both end by terminating the program and checking that it removed Конфигурация.tmp.
 */
#include "ProgramCopy.h"
#include "Waits.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/CodePage.h"
#include "reminders/ReminderList.h"

#include <QTemporaryDir>
#include <QtTest>

// The real program in a program folder of its own: a due reminder fires, one at a time, and the
// files it writes are what other copies and the Windows copies read.
class TestFiring : public QObject {
    Q_OBJECT

private:
    static QString slot(const QString& folder, int n) { return ReadFileLine(folder + "Конфигурация.tmp", n); }

private slots:
    void dueReminderFiresAndIsRearmed()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const TDateTime now = Now();
        // TDateTime counts days, so 1.0 / 1440 is one minute: both reminders are due a minute ago
        // and fire at once.
        const TDateTime due = now - 1.0 / 1440;
        // Only the fraction of the day, a time without a date: for due = 100.25 this gives the
        // text of 0.25. With a weekday beside it, this reminder is expected to come back a week on
        // rather than be spent.
        const QString weekly = NumberText(due - std::trunc(due));
        const QStringList reminders = {
            ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)}),
            ReminderLine({"Зарядка", weekly, WeekdayText(due, 1), NumberText(due)}),
        };
        QVERIFY(SaveList(reminders, folder + "Список памяток.txt"));

        ProgramCopy program(VERMELO_EXE, folder);
        program.start();
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 5), QString("true"), EndToEndWaitMs);
        QCOMPARE(slot(folder, 4), "Совещание: " + NumberTextToDateTimeText(NumberText(due)));

        QStringList saved;
        // The one-off reminder is spent once its fire time is saved as "0". The list is reread
        // until that shows, since the save may land after the announcement.
        QTRY_VERIFY_WITH_TIMEOUT(LoadList(saved, folder + "Список памяток.txt") && saved.size() == 2 &&
                                     ReadReminder(saved.at(0)).fireTime == "0",
                                 EndToEndWaitMs);
        // The second reminder has not fired yet, so its fire time is still the planted one.
        QCOMPARE(ReadReminder(saved.at(1)).fireTime, NumberText(due));
        // Saving the list also leaves a copy under the same name with "~" added.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "Список памяток.txt~"), EndToEndWaitMs);

        // The second reminder waits until the first is acknowledged and cleaned up.
        QTest::qWait(500);
        // Half a second on, the first announcement still holds slot 4, so the second reminder has
        // not replaced it while slot 5 says "true".
        QCOMPARE(slot(folder, 4), "Совещание: " + NumberTextToDateTimeText(NumberText(due)));
        // Writing "false" to slot 5 acknowledges the announcement, as another copy would.
        WriteFileLine(folder + "Конфигурация.tmp", 5, "false");
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 4), "Зарядка: " + NumberTextToDateTimeText(NumberText(due)),
                                  EndToEndWaitMs);
        // 1e-6 of a day is under a tenth of a second, which leaves room for the rounding of the
        // number text.
        QTRY_VERIFY_WITH_TIMEOUT(LoadList(saved, folder + "Список памяток.txt") &&
                                     qAbs(TextToReal(ReadReminder(saved.at(1)).fireTime) - (due + 7)) < 1e-6,
                                 EndToEndWaitMs);

        QVERIFY(program.terminate());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void firstStartInAnEmptyFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        ProgramCopy program(VERMELO_EXE, folder);
        program.start();
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);
        QCOMPARE(ReadFileLine(folder + "Программа.ini", 0), QString("[Программа: Вермело]"));
        QFile ini(folder + "Программа.ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The exact bytes, in the program's code page with CRLF line ends, as the Windows copies
        // read the file.
        QCOMPARE(ini.readAll(),
                 platform::encodeAnsi(u"[Программа: Вермело]\r\nОбновление=0\r\nБатарея=80\r\n"
                                      u"Form1.Left=160\r\nForm1.Top=0\r\nCheckBox11.Checked=0\r\n"
                                      u"Гаммикс=\r\n"));
        // A first start creates no reminder list of its own.
        QVERIFY(!QFile::exists(folder + "Список памяток.txt"));
        QVERIFY(program.terminate());
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }
};

QTEST_MAIN(TestFiring)
#include "tst_firing.moc"
