/*
 * Tests RunState, which decides from "Конфигурация.tmp" in the TestFolder whether this process is
 * the working copy or a mirror. A platform::ManualClock keeps heartbeat ages exact. Slot 0 of the
 * file holds the working copy's heartbeat as NumberText of a TDateTime, and slots 1 to 5 carry
 * playback data and a mirror's answer. The tests build the file with SaveList and change it behind
 * RunState's back as another copy would. They then check what readSlot, Heartbeat, writeSlot,
 * changedOnDisk and confirmStay see and leave on disk, including a beat that must wait for another
 * writer's hold.
 */
#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileStamp.h"
#include "platform/SharedFile.h"
#include "shell/RunState.h"

#include <QtTest>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

// The run-state file: which copy works, the heartbeat, the slots, and losing the file.
class TestRunState : public QObject {
    Q_OBJECT

private:
    // Every test sets the ManualClock to this moment, so Now() and the beats written from it agree
    // within a test.
    const QDateTime start{QDate(2024, 2, 20), QTime(13, 0)};

    static void writeHeartbeat(const TestFolder& folder, TDateTime beat)
    {
        // Six lines, as the program's file has: slot 0 the beat, slots 1 to 5 empty.
        SaveList({NumberText(beat), "", "", "", "", ""}, folder.file("Конфигурация.tmp"));
    }

private slots:
    void theOnlyCopyWithoutAFileWorks()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        // The first argument is the exit callback (losingTheFileAsksAndEnds passes one taking a
        // restart flag), the second the command-line arguments.
        RunState runState(nullptr, {});
        QVERIFY(runState.isWorkingCopy());
        // With no DialogAnswerer in place, confirmStay returns true for the working copy. The file
        // then exists but stays empty until the first beat.
        QVERIFY(runState.confirmStay());
        QCOMPARE(folder.read("Конфигурация.tmp"), QByteArray());
        QVERIFY(QFile::exists(folder.file("Конфигурация.tmp")));

        runState.Heartbeat();
        // After one beat, slot 0 holds NumberText(Now()), the clock's fixed start.
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 0), NumberText(Now()));
    }

    void heartbeatAgeDecides_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("working");
        QTest::newRow("10 s old: another copy holds it") << 10 << false;
        QTest::newRow("15 s old is still held") << 15 << false;
        // Ages up to 15 s count as held by another copy, and 16 s as abandoned. Ahead of the
        // clock, 5 s is still held, while 16 s or more is stale.
        QTest::newRow("16 s old: abandoned") << 16 << true;
        QTest::newRow("5 s ahead: a clock a little off") << -5 << false;
        // A copy killed before the clock was set back leaves a beat from the future: no running
        // copy writes one, so it is as stale as an old one.
        QTest::newRow("16 s ahead: stale") << -16 << true;
        QTest::newRow("an hour ahead: stale") << -3600 << true;
        QTest::newRow("an hour old") << 3600 << true;
    }

    void heartbeatAgeDecides()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, working);
        TestFolder folder;
        platform::ManualClock clock(start);
        // A negative age puts the beat ahead: ageSeconds -5 writes Now() plus five seconds.
        writeHeartbeat(folder, Now() - ageSeconds * OneSecond);
        RunState runState(nullptr, {});
        QCOMPARE(runState.isWorkingCopy(), working);
    }

    void unreadableHeartbeatCountsAsAbsent()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        // Bytes that are no NumberText leave slot 0 unreadable, and this copy takes over as if no
        // beat existed.
        folder.write("Конфигурация.tmp", "garbage\x01\x02\r\n");
        RunState runState(nullptr, {});
        QVERIFY(runState.isWorkingCopy());
    }

    void theLastArgumentDecides_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("working");
        QTest::newRow("/Rabota") << QStringList{"/Rabota"} << true;
        QTest::newRow("/rabota x") << QStringList{"/rabota", "x"} << false;
        // Only the last argument counts, compared without case. "/rabota x" leaves a copy facing a
        // fresh beat as a mirror, while "x /rabota" makes it work despite the beat.
        QTest::newRow("x /rabota") << QStringList{"x", "/rabota"} << true;
        QTest::newRow("none") << QStringList{} << false;
    }

    void theLastArgumentDecides()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, working);
        TestFolder folder;
        platform::ManualClock clock(start);
        writeHeartbeat(folder, Now());
        RunState runState(nullptr, arguments);
        QCOMPARE(runState.isWorkingCopy(), working);
    }

    void mirrorAsksWhetherToLeave_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("Да leaves") << "Да" << false;
        QTest::newRow("Нет stays as a mirror") << "Нет" << true;
        // An empty caption makes the DialogAnswerer close the dialog, which counts as staying.
        QTest::newRow("closing stays as a mirror") << "" << true;
    }

    void mirrorAsksWhetherToLeave()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stays);
        TestFolder folder;
        platform::ManualClock clock(start);
        writeHeartbeat(folder, Now());
        RunState runState(nullptr, {});
        DialogAnswerer answerer(answer);
        QCOMPARE(runState.confirmStay(), stays);
        // Exactly one dialog appears, and its labels contain the quoted sentence.
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(
            answerer.texts().first().contains("уже используется другим пользователем (или запущена ранее)"));
    }

    void mirrorStartsWithTheWorkingCopysSlots()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        SaveList({NumberText(Now()), "", "", "", "Совещание: 20.02.2024 13:00:00", "true"},
                 folder.file("Конфигурация.tmp"));
        RunState runState(nullptr, {});
        QVERIFY(!runState.isWorkingCopy());
        // A mirror reads the slots the working copy saved, not empty ones.
        QCOMPARE(runState.readSlot(5), QString("true"));
        QCOMPARE(runState.readSlot(4), QString("Совещание: 20.02.2024 13:00:00"));
    }

    void onlyTheWorkingCopyDeletesTheFile()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        {
            RunState working(nullptr, {});
            QVERIFY(working.isWorkingCopy());
        }
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));

        writeHeartbeat(folder, Now());
        {
            RunState mirror(nullptr, {});
            QVERIFY(!mirror.isWorkingCopy());
            mirror.Heartbeat();
        }
        // A mirror's destruction leaves the file in place, even after the mirror has beaten.
        QVERIFY(QFile::exists(folder.file("Конфигурация.tmp")));
    }

    void writesSaveOnceAtTheEndOfASequence()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        RunState runState(nullptr, {});
        // false defers the save. The file stays empty until a write with true saves both slots at
        // once, and slot 0 stays empty because no beat has run.
        runState.writeSlot(4, "Совещание: 20.02.2024 13:00:00", false);
        QCOMPARE(folder.read("Конфигурация.tmp"), QByteArray());
        runState.writeSlot(5, "true", true);
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 4), QString("Совещание: 20.02.2024 13:00:00"));
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 5), QString("true"));
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 0), QString());
    }

    void heartbeatKeepsAnotherCopysAnswer()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        RunState runState(nullptr, {});
        runState.writeSlot(5, "true", true);
        // A mirror's "OK" lands between two reads of this copy.
        WriteFileLine(folder.file("Конфигурация.tmp"), 5, "false");
        runState.Heartbeat();
        // The beat writes its slot 0 over the file as found, so the other copy's "false" survives.
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 5), QString("false"));
        QCOMPARE(ReadFileLine(folder.file("Конфигурация.tmp"), 0), NumberText(Now()));
    }

    // A save puts only the slots this copy set over the file as another copy left it: the
    // working copy's playback slots do not undo a mirror's "OK", nor a mirror's "OK" the working
    // copy's newer heartbeat.
    void savesKeepWhatAnotherCopySavedSince_data()
    {
        QTest::addColumn<bool>("working");
        QTest::newRow("the working copy saves its playback slots") << true;
        QTest::newRow("a mirror saves its answer") << false;
    }

    void savesKeepWhatAnotherCopySavedSince()
    {
        QFETCH(bool, working);
        TestFolder folder;
        platform::ManualClock clock(start);
        const QString path = folder.file("Конфигурация.tmp");
        // Example: the working case writes a beat 3600 s old, which is abandoned, so this copy
        // works; the mirror case gets one 1 s old, which is still held.
        writeHeartbeat(folder, Now() - (working ? 3600 : 1) * OneSecond);
        RunState runState(nullptr, {});
        QCOMPARE(runState.isWorkingCopy(), working);
        if (working)
            runState.writeSlot(5, "true", true);
        // The file is replaced with a fresh beat and slot 5 "true", and readSlot sees the
        // replacement.
        QVERIFY(SaveList({NumberText(Now()), "", "", "", "Совещание: 20.02.2024 13:00:00", "true"}, path));
        QCOMPARE(runState.readSlot(5), QString("true"));

        // The other copy saves between this copy's look and its save.
        QStringList other;
        QVERIFY(LoadList(other, path));
        if (working)
            other[5] = "false";
        else
            other[0] = NumberText(Now() + OneSecond);
        QVERIFY(SaveList(other, path));

        // The expected file is the rival's file with only this copy's own writes laid on top.
        QStringList mine = other;
        if (working) {
            runState.writeSlot(1, "C:\\Мелодии\\Звон.wav", false);
            runState.writeSlot(2, "5000", false);
            runState.writeSlot(3, "1200", true);
            mine[1] = "C:\\Мелодии\\Звон.wav";
            mine[2] = "5000";
            mine[3] = "1200";
        } else {
            runState.writeSlot(5, "false", true);
            mine[5] = "false";
        }
        QStringList saved;
        QVERIFY(LoadList(saved, path));
        // Both the saved file and this copy's reads show the rival's slot next to this copy's own.
        QCOMPARE(saved, mine);
        QCOMPARE(runState.readSlot(5), mine[5]);
        QCOMPARE(runState.readSlot(0), mine[0]);
    }

    // Another copy is saving the file (it holds it while it writes its replacement) at the moment
    // the working copy's beat wants to write: the beat must not save its older slots over what
    // that copy leaves, a mirror's "false" in slot 5 above all.
    void aBeatWaitsForAnotherCopysSaveAndKeepsIt()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        const QString path = folder.file("Конфигурация.tmp");
        RunState runState(nullptr, {});
        runState.writeSlot(4, "Совещание: 20.02.2024 13:00:00", false);
        runState.writeSlot(5, "true", true);
        runState.Heartbeat();
        QStringList answered;
        QVERIFY(LoadList(answered, path));
        answered[5] = "false";

        // The promise lets the beat start only after the other thread holds the file.
        std::promise<void> holding;
        bool replaced = false;
        std::thread otherCopy([&] {
            // Held as a writer holds it while it writes, then replaced and let go.
            const platform::WriterHold hold(path);
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            replaced = SaveList(answered, path + ".other") &&
                       std::rename(QFile::encodeName(path + ".other").constData(),
                                   QFile::encodeName(path).constData()) == 0;
        });
        holding.get_future().wait();
        // The clock moves a second, so the beat writes a time different from the one already
        // saved.
        clock.advanceMs(1000);
        // This beat finds the file held by the other thread; the join afterwards only ensures that
        // thread has ended.
        runState.Heartbeat();
        otherCopy.join();
        QVERIFY(replaced);

        // The beat picked up the replacement: slot 5 is "false" both in memory and on disk, and
        // the earlier slot 4 is kept.
        QCOMPARE(runState.readSlot(5), QString("false"));
        QCOMPARE(ReadFileLine(path, 5), QString("false"));
        QCOMPARE(ReadFileLine(path, 4), QString("Совещание: 20.02.2024 13:00:00"));
    }

    // The working copy's beat writes into the file it knows: no new file on the disk every second,
    // and nothing read while the file looks as it was left.
    void heartbeatsRewriteTheFileInPlace()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        const QString path = folder.file("Конфигурация.tmp");
        RunState runState(nullptr, {});
        runState.Heartbeat();
        const platform::FileStamp first = platform::fileStamp(path);
        clock.advanceMs(1000);
        const QString beat = NumberText(Now());
        runState.Heartbeat();
        const platform::FileStamp second = platform::fileStamp(path);
        QCOMPARE(ReadFileLine(path, 0), beat);
        // The same inode after two beats shows the beat wrote into the existing file instead of
        // replacing it.
        QCOMPARE(second.inode, first.inode);
        // This copy's own writes do not count as a change on disk.
        QVERIFY(!runState.changedOnDisk());

        // So is a save of another length; a mirror's replacement is read before the next beat.
        runState.writeSlot(5, "true", true);
        QCOMPARE(ReadFileLine(path, 5), QString("true"));
        QCOMPARE(ReadFileLine(path, 0), beat);
        QCOMPARE(platform::fileStamp(path).inode, first.inode);
        // This SaveList replaces the file as a mirror's save would, and the next beat reads its
        // "false" before writing the new beat.
        QVERIFY(SaveList({beat, "", "", "", "", "false"}, path));
        clock.advanceMs(1000);
        runState.Heartbeat();
        QCOMPARE(ReadFileLine(path, 5), QString("false"));
        QCOMPARE(ReadFileLine(path, 0), NumberText(Now()));
        // Only the one file is left, with no temporary or side file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).filter("Конфигурация"),
                 QStringList{"Конфигурация.tmp"});
    }

    // Slot reads may be answered from memory while the file looks unchanged, but whatever another
    // copy does to the file is seen by the next read.
    void anotherCopysWriteIsSeenAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replaced by a rename, same size") << "rename"
                                                         << "Вторая";
        QTest::newRow("written in place, same size") << "in place"
                                                     << "Вторая";
        QTest::newRow("written in place, longer") << "longer"
                                                  << "Вторая и третья";
        QTest::newRow("removed") << "remove"
                                 << "";
    }

    void anotherCopysWriteIsSeenAtOnce()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        TestFolder folder;
        platform::ManualClock clock(start);
        const QString path = folder.file("Конфигурация.tmp");
        // A beat an hour old leaves the file to this copy, which becomes the working copy.
        writeHeartbeat(folder, Now() - 3600 * OneSecond);
        RunState runState(nullptr, {});
        QVERIFY(runState.isWorkingCopy());
        runState.writeSlot(4, "Первая", true);
        // Written long ago as far as the file's times go: nothing hides a change behind them.
        QFile aged(path);
        QVERIFY(aged.open(QIODevice::ReadWrite));
        QVERIFY(
            aged.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        aged.close();
        QCOMPARE(runState.readSlot(4), QString("Первая"));
        // Two reads of the unchanged file both answer "Первая".
        QCOMPARE(runState.readSlot(4), QString("Первая"));

        QStringList lines;
        QVERIFY(LoadList(lines, path));
        lines[4] = expected;
        if (how == "rename") {
            QVERIFY(SaveList(lines, path));
        } else if (how == "remove") {
            QVERIFY(QFile::remove(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // ReadWrite does not truncate, so the write replaces bytes from the start of the same
            // file. "Вторая" and "Первая" take six bytes each in ANSI, which keeps the size, while
            // the "longer" row grows it.
            QVERIFY(file.write(platform::encodeAnsi(lines.join("\r\n") + "\r\n")) > 0);
        }
        QVERIFY(runState.changedOnDisk());
        // In the "remove" row the slot reads as empty.
        QCOMPARE(runState.readSlot(4), expected);
    }

    void savesKeepTheFilesAccess()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        RunState runState(nullptr, {});
        const QString path = folder.file("Конфигурация.tmp");
        // Read and write for owner, group and others.
        const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY(QFile::setPermissions(path, shared));
        runState.writeSlot(5, "true", true);
        // Five empty slots and then "true": the save wrote the lines as they stand, with slot 0
        // still empty.
        QCOMPARE(folder.read("Конфигурация.tmp"), QByteArray("\r\n\r\n\r\n\r\n\r\ntrue\r\n"));
        // The mask keeps QFileDevice's owner, group and other bits and drops the current-user
        // bits, so this checks the access the save kept.
        QCOMPARE(QFile::permissions(path) & QFileDevice::Permissions(0x7077), shared);
        QVERIFY(!runState.changedOnDisk());
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).filter("Конфигурация"),
                 QStringList{"Конфигурация.tmp"});
    }

    void losingTheFileAsksAndEnds()
    {
        TestFolder folder;
        platform::ManualClock clock(start);
        int exits = 0;
        RunState runState(
            [&exits](bool restart) {
                QVERIFY(!restart);
                ++exits;
            },
            {});
        // The file is removed while this copy works; the next beat treats that as the file lost.
        QFile::remove(folder.file("Конфигурация.tmp"));
        DialogAnswerer answerer("Да");
        runState.Heartbeat();
        // One exit, the dialog answered "Да", and the copy now acts as a mirror.
        QCOMPARE(exits, 1);
        QVERIFY(!runState.isWorkingCopy());
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().first().contains("Пользователь вышел из программы \"Вермело\"."));
        // The next beat finds a mirror: no second question, no second exit.
        runState.Heartbeat();
        QCOMPARE(exits, 1);
        // Neither beat recreated the file.
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));
    }
};

QTEST_MAIN(TestRunState)
#include "tst_runstate.moc"
