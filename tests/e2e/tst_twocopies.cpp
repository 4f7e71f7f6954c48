/*
 * Runs two real copies against one temporary folder, where slot 0 of Конфигурация.tmp, the
 * heartbeat, decides which copy works. A copy that finds a fresh heartbeat stays a mirror and
 * never rewrites it. A copy that finds it stale, or is started with "/Rabota", takes over and
 * rewrites it. When terminated, the working copy deletes Конфигурация.tmp, while a mirror leaves
 * it in place.
 */
#include "ProgramCopy.h"
#include "Waits.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"

#include <QTemporaryDir>
#include <QtTest>

// Two real copies against one program folder: one works, the other mirrors it.
class TestTwoCopies : public QObject {
    Q_OBJECT

private:
    static QString heartbeat(const QString& folder) { return ReadFileLine(folder + "Конфигурация.tmp", 0); }

private slots:
    void aSecondCopyBecomesAMirror()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        ProgramCopy working(VERMELO_EXE, folder);
        working.start();
        QTRY_VERIFY_WITH_TIMEOUT(!heartbeat(folder).isEmpty(), EndToEndWaitMs);

        // The second copy finds the first running: it asks whether to leave and stays a mirror
        // while the question is open. Ending it must leave the working copy's file alone.
        ProgramCopy mirror(VERMELO_EXE, folder);
        mirror.start();
        // The mirror gets time to see the heartbeat. It must still be running afterwards, held by
        // its open question, not ended.
        QTest::qWait(1500);
        QVERIFY(mirror.isRunning());
        QVERIFY(mirror.terminate());
        QCOMPARE(mirror.exitCode(), 0);
        // Ending the mirror left the working copy's file in place.
        QVERIFY(QFile::exists(folder + "Конфигурация.tmp"));

        const QString beat = heartbeat(folder);
        // The heartbeat still changes, so the working copy kept working after the mirror was
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(heartbeat(folder) != beat, EndToEndWaitMs);
        QVERIFY(working.terminate());
        QCOMPARE(working.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void theHeartbeatsAgeDecides_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("working");
        // The point past which a heartbeat counts as stale lies between these two ages. At 10 s
        // the heartbeat is still fresh, so the new copy stays a mirror.
        QTest::newRow("10 s old: mirror") << 10 << false;
        QTest::newRow("16 s old: working") << 16 << true;
    }

    void theHeartbeatsAgeDecides()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, working);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const QString oldBeat = NumberText(Now() - ageSeconds * OneSecond);
        // A heartbeat planted by hand, as if another copy had written it ageSeconds ago.
        QVERIFY(SaveList({oldBeat}, folder + "Конфигурация.tmp"));

        ProgramCopy program(VERMELO_EXE, folder);
        program.start();
        if (working) {
            QTRY_VERIFY_WITH_TIMEOUT(heartbeat(folder) != oldBeat, EndToEndWaitMs);
        } else {
            // A mirror never writes the heartbeat, so after 2.5 s it must still be the planted
            // one.
            QTest::qWait(2500);
            QCOMPARE(heartbeat(folder), oldBeat);
        }
        QVERIFY(program.terminate());
        QCOMPARE(program.exitCode(), 0);
        // Only the working copy deletes the file on its way out.
        QCOMPARE(QFile::exists(folder + "Конфигурация.tmp"), !working);
    }

    void restartArgumentMakesAWorkingCopy()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const QString freshBeat = NumberText(Now());
        QVERIFY(SaveList({freshBeat}, folder + "Конфигурация.tmp"));
        ProgramCopy program(VERMELO_EXE, folder);
        // With this fresh heartbeat the copy would otherwise mirror. The argument makes it work
        // regardless, so the heartbeat changes.
        program.start({"/Rabota"});
        QTRY_VERIFY_WITH_TIMEOUT(heartbeat(folder) != freshBeat, EndToEndWaitMs);
        QVERIFY(program.terminate());
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }
};

QTEST_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
