#include "common/FileChangeWatch.h"
#include "common/ListFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The watch over the program folder's files: every way another process changes one of them is
// announced, also after the file was replaced by a rename, which ends the system's watch on it.
class TestFileChangeWatch : public QObject {
    Q_OBJECT

private:
    static bool announced(QSignalSpy& spy, const QString& path)
    {
        // Bounded: the announcement arrives within milliseconds, the bound only stops a hang.
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (const QList<QVariant>& call : std::as_const(spy))
                if (call.at(0).toString() == path)
                    return true;
            spy.wait(100);
        }
        return false;
    }

private slots:
    void init() { qunsetenv("VERMELO_POLL_FILES"); }
    void cleanup() { qunsetenv("VERMELO_POLL_FILES"); }

    void everyChangeIsAnnounced_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replaced by a rename") << "rename";
        QTest::newRow("replaced twice, the watch renewed") << "rename twice";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("removed") << "remove";
        QTest::newRow("created") << "create";
    }

    void everyChangeIsAnnounced()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath("Список памяток.txt");
        if (how != "create")
            QVERIFY(SaveList({"Первая"}, path));
        FileChangeWatch watch(dir.path(), {"Конфигурация.tmp", "Список памяток.txt"});
        QVERIFY(watch.reliable());
        QSignalSpy spy(&watch, &FileChangeWatch::changed);

        if (how == "rename twice") {
            QVERIFY(SaveList({"Вторая"}, path));
            QVERIFY(announced(spy, path));
            spy.clear();
        }
        if (how.startsWith("rename") || how == "create") {
            QVERIFY(SaveList({"Третья"}, path));
        } else if (how == "remove") {
            QVERIFY(QFile::remove(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("X\r\n") == 3);
        }
        QVERIFY(announced(spy, path));
        // Only the file that changed is named.
        for (const QList<QVariant>& call : std::as_const(spy))
            QCOMPARE(call.at(0).toString(), path);
    }

    void anUnannouncedChangeIsFoundByLooking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Конфигурация.tmp");
        FileChangeWatch watch(dir.path(), {"Конфигурация.tmp"});
        QVERIFY(watch.reliable());
        QSignalSpy spy(&watch, &FileChangeWatch::changed);
        QVERIFY(SaveList({"1"}, path));
        watch.lookNow();
        QCOMPARE(spy.count(), 1);
        watch.lookNow();
        QCOMPARE(spy.count(), 1);
    }

    // The working copy's heartbeat writes into the run-state file every second: the watch it
    // keeps does not wake it for its own writes, but still for another copy's replacement.
    void ownWritesInPlaceAreNotAnnounced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Конфигурация.tmp");
        QVERIFY(SaveList({"46372.7078299769"}, path));
        FileChangeWatch watch(dir.path(), {"Конфигурация.tmp"}, {"Конфигурация.tmp"});
        QVERIFY(watch.reliable());
        QSignalSpy spy(&watch, &FileChangeWatch::changed);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.write("46372.7078415394") == 16);
        }
        QVERIFY(!spy.wait(300));
        watch.lookNow();
        QCOMPARE(spy.count(), 1);

        spy.clear();
        QVERIFY(SaveList({"46372.7078531019", "", "", "", "", "false"}, path));
        QVERIFY(announced(spy, path));
    }

    // The heartbeat's beats look at the files once a minute, not on every beat: a write the
    // system did not announce (here one into a file only replaced by others) is found by the
    // minute's look.
    void beatsLookOnceAMinute()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Конфигурация.tmp");
        QVERIFY(SaveList({"46372.7078299769"}, path));
        FileChangeWatch watch(dir.path(), {"Конфигурация.tmp"}, {"Конфигурация.tmp"});
        QVERIFY(watch.reliable());
        QSignalSpy spy(&watch, &FileChangeWatch::changed);
        for (int round = 0; round < 2; ++round) {
            {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.write(round == 0 ? "46372.7078415394" : "46372.7078531019") == 16);
            }
            for (int beat = 1; beat < FileChangeWatch::BeatsBetweenLooks; ++beat)
                watch.beatPassed();
            QCOMPARE(spy.count(), round);
            watch.beatPassed();
            QCOMPARE(spy.count(), round + 1);
        }
    }

    void notificationCanBeSwitchedOff_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reliable");
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("yes") << QByteArray("yes") << false;
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("empty") << QByteArray("") << true;
    }

    void notificationCanBeSwitchedOff()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, reliable);
        QTemporaryDir dir;
        qputenv("VERMELO_POLL_FILES", value);
        const FileChangeWatch watch(dir.path(), {"Конфигурация.tmp"});
        QCOMPARE(watch.reliable(), reliable);
    }

    void aMissingFolderIsNotWatched()
    {
        const FileChangeWatch watch("/нет/такой/папки", {"Конфигурация.tmp"});
        QVERIFY(!watch.reliable());
    }
};

QTEST_MAIN(TestFileChangeWatch)
#include "tst_filechangewatch.moc"
