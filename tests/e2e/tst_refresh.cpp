#include "ProgramCopy.h"
#include "Waits.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderList.h"

#include <QTemporaryDir>
#include <QtTest>

// The real program takes in what another copy or the user wrote to its files while it runs.
class TestRefresh : public QObject {
    Q_OBJECT

private:
    static QString slot(const QString& folder, int n) { return ReadFileLine(folder + "Конфигурация.tmp", n); }

private slots:
    void reminderAddedByHandIsTakenIn()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const TDateTime later = Now() + 1;
        QVERIFY(SaveList({ReminderLine({"Завтра", NumberText(later), QString(), NumberText(later)})},
                         folder + "Список памяток.txt"));
        ProgramCopy program(VERMELO_EXE, folder);
        program.start({QStringLiteral("/rabota")});
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);
        // A second heartbeat: start-up, with its loading of the list, is over.
        const QString beat = slot(folder, 0);
        QTRY_VERIFY_WITH_TIMEOUT(slot(folder, 0) != beat, EndToEndWaitMs);

        // A due reminder appended by hand: the change wakes the program, which reloads the list
        // and fires it.
        const TDateTime due = Now() - 1.0 / 1440;
        QStringList lines;
        QVERIFY(LoadList(lines, folder + "Список памяток.txt"));
        lines.append(ReminderLine({"Добавлена рукой", NumberText(due), QString(), NumberText(due)}));
        QVERIFY(SaveList(lines, folder + "Список памяток.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 4).section(':', 0, 0), QString("Добавлена рукой"),
                                  EndToEndWaitMs);
        QCOMPARE(slot(folder, 5), QString("true"));

        QVERIFY(program.terminate());
        QCOMPARE(program.exitCode(), 0);
    }

    // A copy that saves back every slot it read while a melody played (as Windows copies do)
    // leaves the playback slots naming a melody that has ended; the working copy, woken by the
    // write, empties them again.
    void stalePlaybackSlotsArePutRight()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        ProgramCopy program(VERMELO_EXE, folder);
        program.start({QStringLiteral("/rabota")});
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);

        QStringList lines;
        QVERIFY(LoadList(lines, folder + "Конфигурация.tmp"));
        lines = {lines.value(0), "C:\\Музыка\\Звон.mp3", "45000", "15000"};
        QVERIFY(SaveList(lines, folder + "Конфигурация.tmp"));
        QTRY_VERIFY2_WITH_TIMEOUT(slot(folder, 1).isEmpty() && slot(folder, 2).isEmpty() &&
                                      slot(folder, 3).isEmpty(),
                                  "the slots still name a melody", EndToEndWaitMs);

        QVERIFY(program.terminate());
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"
