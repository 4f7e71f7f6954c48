/*
 * Tests the melody-list helpers. ScanMelodyFolder walks a folder tree and appends audio files as
 * placeholder-drive paths with backslashes. MergeMelodies appends the found paths the list does
 * not already name and returns how many it skipped, and AlreadyListedMessage words that count.
 * DeleteMelodyRange removes a numbered span or returns a message explaining why it refused. The
 * scan and the merge both take a ProgressThrottle that decides when the progress callback fires,
 * and a ManualClock lets the throttle tests set the time by hand.
 */
#include "TestFolder.h"

#include "common/PortablePath.h"
#include "melodies/MelodyScan.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Creates an empty file after making its parent folders. QVERIFY2 in a void helper only returns
// from the helper, so a failed open is reported with its path while the calling test goes on.
void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// Takes the list by value so the caller's order is left alone; the scan order is checked
// separately with indexOf.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

// The folder scan of "Новый список мелодий", the merge into the list and the range delete.
class TestMelodyScan : public QObject {
    Q_OBJECT

private slots:
    void scanFindsAudioFilesBelowTheFolder()
    {
        TestFolder folder;
        // Extensions match without regard to letter case (A.MP3, D.WaV), and .hidden.wav still
        // counts. i.mp3.txt, noextension and the video files ogv and m4v must be left out.
        for (const char* name :
             {"A.MP3", "b.txt", "noextension", ".hidden.wav", "e.midi", "sub/c.Mid", "sub/deeper/D.WaV",
              "sub/deeper/f.Wma", "sub/g.amr", "sub/h.RMI", "sub/i.mp3.txt", "linux/j.ogg", "linux/k.OGA",
              "linux/l.opus", "linux/m.Flac", "linux/n.m4a", "linux/o.AAC", "linux/video.ogv",
              "linux/video.m4v"})
            makeFile(folder.file(name));
        // Expected entries are top plus the relative path with backslashes, so top must end in a
        // separator.
        const QString top = WithPlaceholder(folder.path());

        QStringList found;
        ProgressThrottle throttle;
        ScanMelodyFolder(folder.path(), found, throttle, {});

        QCOMPARE(sorted(found), sorted({top + ".hidden.wav", top + "A.MP3", top + "e.midi",
                                        top + "sub\\c.Mid", top + "sub\\g.amr", top + "sub\\h.RMI",
                                        top + "sub\\deeper\\D.WaV", top + "sub\\deeper\\f.Wma",
                                        top + "linux\\j.ogg", top + "linux\\k.OGA", top + "linux\\l.opus",
                                        top + "linux\\m.Flac", top + "linux\\n.m4a", top + "linux\\o.AAC"}));
        // A folder's own files come before those of its subfolders.
        QVERIFY(found.indexOf(top + "A.MP3") < found.indexOf(top + "sub\\c.Mid"));
        // The same rule one level down: the files in sub come before those in sub/deeper.
        QVERIFY(found.indexOf(top + "sub\\h.RMI") < found.indexOf(top + "sub\\deeper\\D.WaV"));
    }

    void scanOfAMissingFolderFindsNothing()
    {
        // The scan appends to the list rather than clearing it, so a folder that cannot be read
        // leaves the earlier entry in place.
        QStringList found{"?:\\kept.mid"};
        ProgressThrottle throttle;
        ScanMelodyFolder("/no/such/folder", found, throttle, {});
        QCOMPARE(found, QStringList{"?:\\kept.mid"});
    }

    void progressComesAtMostEvery100Ms()
    {
        // While the ManualClock exists the throttle reads its time, so advanceMs moves the
        // throttle on without any real waiting.
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 19), QTime(10, 0)));
        ProgressThrottle throttle;
        throttle.Restart();
        QVERIFY(!throttle.Due());
        // Exactly 100 ms after Restart is not yet due; 101 ms is.
        clock.advanceMs(100);
        QVERIFY(!throttle.Due());
        clock.advanceMs(1);
        QVERIFY(throttle.Due());
        // A true answer restarts the interval, so asking again at once gives false.
        QVERIFY(!throttle.Due());
        clock.advanceMs(101);
        QVERIFY(throttle.Due());
    }

    void scanReportsTheCountFound()
    {
        TestFolder folder;
        makeFile(folder.file("a.mp3"));
        makeFile(folder.file("b.mp3"));
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 19), QTime(10, 0)));
        ProgressThrottle throttle; // due at once: its moment lies in 1899
        QStringList found, texts;
        // Both files are found but only one text arrives. The throttle is already due at the first
        // file, that report restarts it, and the frozen clock never lets 100 ms pass before the
        // second file.
        ScanMelodyFolder(folder.path(), found, throttle, [&](const QString& text) { texts.append(text); });
        QCOMPARE(texts, QStringList{"Найдено: 1 файл"});
    }

    void merge_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("merged");
        // skipped is MergeMelodies' return value: how many found entries were already listed and
        // so not appended.
        QTest::addColumn<int>("skipped");
        const QStringList two{"?:\\M\\a.mid", "?:\\M\\b.mp3"};
        QTest::newRow("into an empty list") << QStringList{} << two << two << 0;
        // Both found paths are already listed, so nothing is added and 2 are skipped.
        QTest::newRow("the same folder again") << two << two << two << 2;
        QTest::newRow("listed in another order") << QStringList{"?:\\M\\b.mp3", "?:\\M\\a.mid"} << two
                                                 << QStringList{"?:\\M\\b.mp3", "?:\\M\\a.mid"} << 2;
        // D:\M\A.MID matches ?:\M\a.mid, so only b.mp3 is appended and 1 is skipped. The listed
        // entry keeps its own spelling.
        QTest::newRow("letter case and drive do not count")
            << QStringList{"D:\\M\\A.MID"} << two << QStringList{"D:\\M\\A.MID", "?:\\M\\b.mp3"} << 1;
        // Only the list as it stood before the merge is searched, so a path found twice is
        // appended twice and 0 are skipped.
        QTest::newRow("entries appended now are not searched")
            << QStringList{"?:\\x.wav"} << QStringList{"?:\\y.wav", "?:\\y.wav"}
            << QStringList{"?:\\x.wav", "?:\\y.wav", "?:\\y.wav"} << 0;
        // The empty line stays in place and does not stop ?:\x.wav further on from matching.
        QTest::newRow("an empty line is an entry")
            << QStringList{"", "?:\\x.wav"} << QStringList{"?:\\x.wav", "?:\\z.wav"}
            << QStringList{"", "?:\\x.wav", "?:\\z.wav"} << 1;
    }
    void merge()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, found);
        QFETCH(QStringList, merged);
        QFETCH(int, skipped);
        ProgressThrottle throttle;
        // The callback is empty here, so only the merge result and the count are checked.
        QCOMPARE(MergeMelodies(list, found, throttle, {}), skipped);
        QCOMPARE(list, merged);
    }

    // A folder scanned anew finds the files that the list names in another form: the program's
    // own melodies listed relative to the program folder, a folder listed through a link.
    void mergeFindsFilesListedInAnotherForm()
    {
        TestFolder folder;
        for (const char* name : {"Мелодии/Утро.mp3", "Мелодии/Капель.mid", "Мелодии/Новая.wav"})
            makeFile(folder.file(name));
        // QFile::link makes a symbolic link on Unix, so Ссылка reaches the same files as Мелодии.
        QVERIFY(QFile::link(folder.file("Мелодии"), folder.file("Ссылка")));
        // The first entry is relative (.\), the second goes through the link, and the third names
        // no existing file. The merge must recognise the first two as the scanned files.
        QStringList list{".\\Мелодии\\Утро.mp3", WithPlaceholder(folder.path()) + "Ссылка\\Капель.mid",
                         "?:\\нет\\такого\\файла.mp3"};
        QStringList found;
        ProgressThrottle throttle;
        ScanMelodyFolder(folder.file("Мелодии"), found, throttle, {});
        QCOMPARE(found.size(), 3);

        const QStringList before = list;
        // Утро and Капель count as already listed, so 2 are skipped and only Новая.wav is
        // appended, in the scan's placeholder form.
        QCOMPARE(MergeMelodies(list, found, throttle, {}), 2);
        QCOMPARE(list, before + QStringList{WithPlaceholder(folder.path()) + "Мелодии\\Новая.wav"});
    }

    void alreadyListedMessage_data()
    {
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("message");
        // The noun follows Russian plural forms by count: 2 takes the few form, 5 the many form,
        // and 21, ending in 1, the singular.
        QTest::newRow("2") << 2 << "Невозможно добавить 2 файла из-за наличия в списке!";
        QTest::newRow("5") << 5 << "Невозможно добавить 5 файлов из-за наличия в списке!";
        QTest::newRow("21") << 21 << "Невозможно добавить 21 файл из-за наличия в списке!";
    }
    void alreadyListedMessage()
    {
        QFETCH(int, skipped);
        QFETCH(QString, message);
        QCOMPARE(AlreadyListedMessage(skipped), message);
    }

    void deleteRange_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("message");
        // Bounds are 1-based and inclusive: deleting 2 through 10 from ten entries leaves only
        // "1", and the message is empty.
        QTest::newRow("initial texts") << "2"
                                       << "10" << numbers(1, 1) << "";
        // When a range is rejected, the function returns the message and leaves the list whole.
        QTest::newRow("high above the count")
            << "3"
            << "11" << numbers(1, 10) << "Введенное число 11 больше количества мелодий в списке (10)!";
        QTest::newRow("low above high")
            << "5"
            << "3" << numbers(1, 10)
            << "Введенное число верхнего диапазона 5 больше введенного числа нижнего диапазона 3!";
        // A low bound of 0 acts like 1: 0 to 2 removes entries 1 and 2.
        QTest::newRow("from 0") << "0"
                                << "2" << numbers(3, 10) << "";
        // Two empty bounds delete nothing and return no message.
        QTest::newRow("empty rows") << ""
                                    << "" << numbers(1, 10) << "";
        QTest::newRow("the last entry") << "10"
                                        << "10" << numbers(1, 9) << "";
    }
    void deleteRange()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QStringList, left);
        QFETCH(QString, message);
        // Every row starts from the ten entries "1" to "10", so the texts in left name the entries
        // that survive.
        QStringList list = numbers(1, 10);
        QCOMPARE(DeleteMelodyRange(list, low, high), message);
        QCOMPARE(list, left);
    }

private:
    static QStringList numbers(int from, int to)
    {
        QStringList list;
        for (int i = from; i <= to; ++i)
            list.append(QString::number(i));
        return list;
    }
    // Puts '?' in place of the first character of PortablePath's result, giving the form the
    // scan's entries take (as in ?:\kept.mid).
    static QString WithPlaceholder(const QString& folder)
    {
        QString portable = PortablePath(folder);
        portable[0] = u'?';
        return portable;
    }
};

QTEST_GUILESS_MAIN(TestMelodyScan)
#include "tst_melodyscan.moc"
