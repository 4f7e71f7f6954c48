/*
 * Tests the list-file layer: line helpers on a QStringList, loading and saving whole lists as
 * code-page text with CRLF line ends, saves that also keep a '~' copy, and the in-place overwrite
 * of a frequently written file. The checks on folder entries and RemoveStaleTemporaryFiles show
 * that saves leave temporary files only when interrupted. Cases that could block, that need a
 * second user, or that need a concurrent writer run this same executable again as a child. main
 * sends the child modes to keepSaving, loadAndSave or saveLine, each of which prints its outcome
 * to standard output for the parent to compare.
 */
#include "common/ListFiles.h"

#include "ChildTest.h"
#include "TestFolder.h"
#include "platform/CodePage.h"
#include "platform/ProcessTable.h"
#include "platform/SharedFile.h"
#include "platform/StandardMessageBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {
// The test executable started with this argument saves two lists in turn until it is killed.
const char keepSavingArgument[] = "--keep-saving";
// Started with this argument and a path, it loads the path and saves to it, and prints how both
// went: a load or save that blocks then shows as a child that does not end.
const char loadAndSaveArgument[] = "--load-and-save";
// Started with this argument, a path and a line, it saves the one line to the path and prints
// the save's problem.
const char saveLineArgument[] = "--save-line";

QString described(const ListLoadResult& load, const ListSaveResult& save)
{
    // Packs both outcomes into one text, load state and problem followed by the save problem as
    // integers, so a child's whole result compares as one string. onlyRegularFilesAreOpened_data
    // builds its expected values with this same function.
    return QStringLiteral("load %1/%2 save %3")
        .arg(int(load.state))
        .arg(int(load.problem))
        .arg(int(save.problem));
}

int loadAndSave(const QString& path)
{
    QStringList list;
    const ListLoadResult load = LoadListFile(list, path);
    // The save runs even when the load failed, so both outcomes are reported for every kind of
    // path.
    const ListSaveResult save = SaveListFile({"x"}, path);
    std::fputs(qPrintable(described(load, save)), stdout);
    // Returns 0 whatever happened; only the printed text carries the outcome.
    return 0;
}

int saveLine(const QString& path, const QString& line)
{
    // Prints the save problem as its enumerator's integer, which the test compares with
    // QString::number of the expected enumerator.
    std::fputs(qPrintable(QString::number(int(SaveListFile({line}, path).problem))), stdout);
    return 0;
}

// Megabytes of plain text, so that a good part of each save is spent writing the file.
QStringList bigList(char mark, int lines)
{
    QStringList list;
    list.reserve(lines);
    // Each line is its index followed by 100 copies of the mark, so 40000 lines make about 4 MB.
    // The two lists differ in both size and content.
    const QString filler(100, QLatin1Char(mark));
    for (int i = 0; i < lines; ++i)
        list.append(QString::number(i) + filler);
    return list;
}

QStringList firstList() { return bigList('a', 40000); }
QStringList secondList() { return bigList('b', 30000); }

int keepSaving(const QString& path)
{
    // The lists are built once, so each round of the loop spends its time saving.
    const QStringList lists[] = {firstList(), secondList()};
    // The bound only ends the loop eventually; the parent kills the child long before it is
    // reached.
    for (int save = 0; save < 100000; ++save) {
        SaveList(lists[save % 2], path);
        // One line per finished save. The parent counts these newlines to know how many saves
        // completed, and fflush sends each line at once rather than when the buffer fills.
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
    return 0;
}

// Collects every message the code under test might print, for the calls that must stay quiet.
class QuietWatch {
public:
    QuietWatch()
    {
        // Clears what an earlier watch collected, then routes Qt's messages and the platform's
        // standard error dialogs into the list. Any report made by the calls under test then
        // becomes an entry.
        messages().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { messages().append(text); });
        platform::setStandardErrorHandler([](const QString& caption, const QString& text) {
            messages().append(caption + QStringLiteral(": ") + text);
        });
    }
    ~QuietWatch()
    {
        // Restores the previous Qt handler and removes the error handler; the entries collected
        // stay in the static list.
        qInstallMessageHandler(previous_);
        platform::setStandardErrorHandler(nullptr);
    }
    // Copying is disabled, since each copy would reinstall the handlers when destroyed.
    QuietWatch(const QuietWatch&) = delete;
    QuietWatch& operator=(const QuietWatch&) = delete;

    static QStringList& messages()
    {
        // A function-local static, because the message handler must be a plain function pointer
        // and its lambda cannot capture.
        static QStringList list;
        return list;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included so that dot-prefixed temporary files show up; sorting by name
    // keeps comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TestListFiles : public QObject {
    Q_OBJECT

private slots:
    void getLine();
    void putLine_data();
    void putLine();
    void deleteLine();
    void save_data();
    void save();
    void load_data();
    void load();
    void roundTrip();
    void lastLineGetsItsEnd();
    void missingFile();
    void missingFolder();
    void readOnlyFolder();
    void folderInsteadOfFile();
    void saveWithCopy();
    void busyFileIsGivenUpQuietly();
    void everyByteComesBack();
    void oversizedContent();
    void saveIsNeverSeenHalfDone();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void utf8FileIsReadAsUtf8_data();
    void utf8FileIsReadAsUtf8();
    void stickyFolderOfAnotherUserIsWrittenInPlace();
    void staleTemporaryFilesAreRemoved();
    void overwriteOnlyTheFileAsItWasSeen_data();
    void overwriteOnlyTheFileAsItWasSeen();
};

void TestListFiles::getLine()
{
    const QStringList list{"a", "b"};
    QCOMPARE(GetLine(list, 0), "a");
    QCOMPARE(GetLine(list, 1), "b");
    // Out-of-range indexes, down to the smallest qint64, give an empty string instead of failing.
    QCOMPARE(GetLine(list, 2), "");
    QCOMPARE(GetLine(list, -1), "");
    QCOMPARE(GetLine(list, std::numeric_limits<qint64>::min()), "");
    QCOMPARE(GetLine({}, 0), "");
}

void TestListFiles::putLine_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QStringList>("result");
    // An index past the end pads with empty lines up to it: index 3 on an empty list gives three
    // empty lines, then x.
    QTest::newRow("pads an empty list") << QStringList() << qint64(3) << QStringList{"", "", "", "x"};
    QTest::newRow("replaces") << QStringList{"a", "b"} << qint64(1) << QStringList{"a", "x"};
    QTest::newRow("appends") << QStringList{"a", "b"} << qint64(2) << QStringList{"a", "b", "x"};
    // A negative index changes nothing.
    QTest::newRow("negative") << QStringList{"a", "b"} << qint64(-1) << QStringList{"a", "b"};
}

void TestListFiles::putLine()
{
    QFETCH(QStringList, list);
    QFETCH(qint64, index);
    PutLine(list, index, "x");
    QTEST(list, "result");
}

void TestListFiles::deleteLine()
{
    QStringList list{"a", "b", "c"};
    DeleteLine(list, 1);
    QCOMPARE(list, (QStringList{"a", "c"}));
    // Index 2 is past the end of the two-line list, so this call and the one with -1 leave it
    // unchanged.
    DeleteLine(list, 2);
    DeleteLine(list, -1);
    QCOMPARE(list, (QStringList{"a", "c"}));
    DeleteLine(list, 0);
    DeleteLine(list, 0);
    QVERIFY(list.isEmpty());
    DeleteLine(list, 0);
    QVERIFY(list.isEmpty());
}

void TestListFiles::save_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("bytes");
    // An empty list writes a zero-byte file, while one empty line writes a lone CRLF; every line,
    // the last included, gets its line end.
    QTest::newRow("empty list, empty file") << QStringList() << QByteArray();
    QTest::newRow("one empty line") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("every line ends") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
    QTest::newRow("cyrillic") << QStringList{"Совещание", "ёЁ №"}
                              << QByteArray("\xD1\xEE\xE2\xE5\xF9\xE0\xED\xE8\xE5\r\n\xB8\xA8 \xB9\r\n");
    // Characters the code page lacks become '?'. A character outside the basic plane still gives a
    // single '?', and the euro sign is kept as one byte.
    QTest::newRow("missing characters") << QStringList{"a中b😀c€"} << QByteArray("a?b?c\x88\r\n");
}

void TestListFiles::save()
{
    QFETCH(QStringList, list);
    QFETCH(QByteArray, bytes);
    const TestFolder folder;
    QVERIFY(SaveList(list, folder.file("list.txt")));
    QCOMPARE(folder.read("list.txt"), bytes);
    // Only list.txt remains, so the save left no temporary file behind.
    QCOMPARE(entriesOf(folder.path()), QStringList{"list.txt"});
}

void TestListFiles::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    // CR alone, LF alone and CRLF each end a line. A final line without an end still counts, and a
    // line end at the very end of the file adds no empty line after it.
    QTest::newRow("CR only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // LF followed by CR is two line ends, not one pair, so an empty line lies between them; the
    // same holds for CR before CRLF.
    QTest::newRow("LF then CR") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("empty lines") << QByteArray("\n\n") << QStringList{"", ""};
    QTest::newRow("cyrillic") << QByteArray("\xD1\xEE\xE2\xE5\xF9\xE0\xED\xE8\xE5\r\n\xB8\xA8")
                              << QStringList{"Совещание", "ёЁ"};
    // NUL bytes are kept as characters, so such a file comes back byte for byte when saved.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0", 6)
                               << QStringList{QStringLiteral("a") + QChar(0) + u'b', QString(QChar(0))};
}

void TestListFiles::load()
{
    QFETCH(QByteArray, bytes);
    const TestFolder folder;
    folder.write("list.txt", bytes);
    // The list starts with 'old' to show that loading replaces its contents rather than appending.
    QStringList list{"old"};
    QVERIFY(LoadList(list, folder.file("list.txt")));
    QTEST(list, "list");
}

void TestListFiles::roundTrip()
{
    const TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    const QStringList lines{
        "<Памятка имя=\"Совещание\" время_установки=\"45342,5416666667\" дни_недели=\"пн, ср\" "
        "время_запуска=\"45342,5416666667\">",
        "", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        QStringLiteral("a") + QChar(0) + u'b', "   "};
    QVERIFY(SaveList(lines, path));
    QStringList loaded;
    QVERIFY(LoadList(loaded, path));
    QCOMPARE(loaded, lines);

    // A character the code page lacks is saved as '?', so it does not come back.
    QVERIFY(SaveList({"中"}, path));
    QVERIFY(LoadList(loaded, path));
    QCOMPARE(loaded, QStringList{"?"});

    QVERIFY(SaveList({}, path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(LoadList(loaded, path));
    QVERIFY(loaded.isEmpty());
}

void TestListFiles::lastLineGetsItsEnd()
{
    const TestFolder folder;
    // The mixed line ends become CRLF on save, and the last line gains the end it lacked.
    folder.write("list.txt", "a\nb\rc");
    QStringList list;
    QVERIFY(LoadList(list, folder.file("list.txt")));
    QVERIFY(SaveList(list, folder.file("list.txt")));
    QCOMPARE(folder.read("list.txt"), QByteArray("a\r\nb\r\nc\r\n"));
}

void TestListFiles::missingFile()
{
    const TestFolder folder;
    const QString path = folder.file("missing.txt");
    QStringList list{"old"};
    // A failed load leaves the list empty, not holding its old contents.
    QVERIFY(!LoadList(list, path));
    QVERIFY(list.isEmpty());
    QCOMPARE(ReadFileLine(path, 0), "");

    WriteFileLine(path, 2, "Play");
    QCOMPARE(folder.read("missing.txt"), QByteArray("\r\n\r\nPlay\r\n"));
    QCOMPARE(ReadFileLine(path, 2), "Play");
    WriteFileLine(path, 0, "Вермело");
    QCOMPARE(folder.read("missing.txt"), QByteArray("\xC2\xE5\xF0\xEC\xE5\xEB\xEE\r\n\r\nPlay\r\n"));
    QCOMPARE(ReadFileLine(path, 3), "");
}

void TestListFiles::missingFolder()
{
    const TestFolder folder;
    const QString path = folder.file("no such folder/list.txt");
    QStringList list{"old"};
    QVERIFY(!LoadList(list, path));
    QVERIFY(list.isEmpty());
    // No save creates a missing folder, and nothing is left behind in the parent folder.
    QVERIFY(!SaveList({"a"}, path));
    QVERIFY(!SaveListWithCopy({"a"}, path));
    WriteFileLine(path, 0, "a");
    QCOMPARE(ReadFileLine(path, 0), "");
    QVERIFY(entriesOf(folder.path()).isEmpty());

    // A file where a folder should be.
    folder.write("plain", "x");
    QVERIFY(!SaveList({"a"}, folder.file("plain/list.txt")));
    QVERIFY(!LoadList(list, folder.file("plain/list.txt")));
}

void TestListFiles::readOnlyFolder()
{
    const TestFolder folder;
    folder.write("list.txt", "a\r\n");
    // Write permission on the folder is removed. If the user can still write, for example as root,
    // the checks are skipped.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFileInfo(folder.path()).isWritable();
    if (!writable) {
        // Saving fails both over an existing file and to a new one, while the existing file still
        // loads.
        QVERIFY(!SaveList({"b"}, folder.file("list.txt")));
        QVERIFY(!SaveList({"b"}, folder.file("new.txt")));
        QStringList list;
        QVERIFY(LoadList(list, folder.file("list.txt")));
        QCOMPARE(list, QStringList{"a"});
    }
    // Write permission is restored before skipping or returning, so the test folder can still be
    // removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        QSKIP("this user may write into any folder");
}

void TestListFiles::folderInsteadOfFile()
{
    const TestFolder folder;
    QVERIFY(QDir(folder.path()).mkdir("list.txt"));
    QStringList list{"old"};
    QVERIFY(!LoadList(list, folder.file("list.txt")));
    QVERIFY(list.isEmpty());
    QVERIFY(!SaveList({"a"}, folder.file("list.txt")));
    // The failed save left the folder in place.
    QVERIFY(QFileInfo(folder.file("list.txt")).isDir());
}

void TestListFiles::saveWithCopy()
{
    const TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    // The copy at the path with '~' appended gets the same bytes as the main file.
    QVERIFY(SaveListWithCopy({"a", "б"}, path));
    QCOMPARE(folder.read("Список памяток.txt"), QByteArray("a\r\n\xE1\r\n"));
    QCOMPARE(folder.read("Список памяток.txt~"), QByteArray("a\r\n\xE1\r\n"));

    // The result is the first save's alone.
    QVERIFY(QFile::remove(path + u'~'));
    // A folder takes the copy's name, so the copy cannot be written; the main file is written all
    // the same.
    QVERIFY(QDir(folder.path()).mkdir("Список памяток.txt~"));
    QVERIFY(SaveListWithCopy({"c"}, path));
    QCOMPARE(folder.read("Список памяток.txt"), QByteArray("c\r\n"));

    const QString other = folder.file("other.txt");
    QVERIFY(QDir(folder.path()).mkdir("other.txt"));
    // Here the main save fails but the copy is still written, and the call returns false.
    QVERIFY(!SaveListWithCopy({"d"}, other));
    QCOMPARE(folder.read("other.txt~"), QByteArray("d\r\n"));
}

void TestListFiles::busyFileIsGivenUpQuietly()
{
    const TestFolder folder;
    const QString path = folder.file("Конфигурация.tmp");
    const QByteArray content("1\r\n2\r\n");
    folder.write("Конфигурация.tmp", content);
    {
        const platform::WriterHold hold(path);
        QCOMPARE(hold.state(), platform::FileAccess::Done);
        // The watch is created after the hold, so it collects only what the calls below report.
        const QuietWatch watch;
        QStringList list{"old"};
        QVERIFY(!LoadList(list, path));
        QVERIFY(list.isEmpty());
        QVERIFY(!SaveList({"new"}, path));
        WriteFileLine(path, 0, "new");
        // None of the failing calls reported anything: a busy file is given up without a message.
        QCOMPARE(QuietWatch::messages(), QStringList());
        QCOMPARE(folder.read("Конфигурация.tmp"), content);
        // The file is untouched and no temporary file was left.
        QCOMPARE(entriesOf(folder.path()), QStringList{"Конфигурация.tmp"});
    }
    // Once the hold ends, loading and saving work again.
    QStringList list;
    QVERIFY(LoadList(list, path));
    QCOMPARE(list, (QStringList{"1", "2"}));
    QVERIFY(SaveList({"new"}, path));
    QCOMPARE(folder.read("Конфигурация.tmp"), QByteArray("new\r\n"));
}

void TestListFiles::everyByteComesBack()
{
    QByteArray bytes;
    // Every byte value except CR and LF goes into the line, so each byte must map to exactly one
    // character and back.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            bytes.append(static_cast<char>(byte));
    }
    const TestFolder folder;
    folder.write("list.txt", bytes + "\r\n" + bytes);
    QStringList list;
    QVERIFY(LoadList(list, folder.file("list.txt")));
    QCOMPARE(list.size(), 2);
    // Each byte became one character, 254 in all.
    QCOMPARE(list.at(0).size(), bytes.size());
    QVERIFY(SaveList(list, folder.file("list.txt")));
    QCOMPARE(folder.read("list.txt"), bytes + "\r\n" + bytes + "\r\n");
}

void TestListFiles::oversizedContent()
{
    const TestFolder folder;

    // Two lines of a megabyte each.
    const QString megabyteLine(1 << 20, u'ж');
    QVERIFY(SaveList({megabyteLine, megabyteLine + u'!'}, folder.file("long.txt")));
    // Each character takes one byte, so the size is 2*(1<<20)+5: the extra '!' plus two CRLFs.
    QCOMPARE(QFileInfo(folder.file("long.txt")).size(), 2 * (1 << 20) + 5);
    QStringList list;
    QVERIFY(LoadList(list, folder.file("long.txt")));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0), megabyteLine);
    QCOMPARE(list.at(1), megabyteLine + u'!');

    // A 50 MB file without a final line end.
    const int lines = 500000;
    QByteArray big;
    // Each line is 99 characters plus CRLF, 101 bytes in all; chop then removes the last CRLF.
    big.reserve(lines * 101);
    for (int i = 0; i < lines; ++i)
        big.append(QByteArray::number(i).leftJustified(99, '.')).append("\r\n");
    big.chop(2);
    folder.write("big.txt", big);
    QVERIFY(LoadList(list, folder.file("big.txt")));
    QCOMPARE(list.size(), lines);
    QCOMPARE(list.last(), QString::number(lines - 1).leftJustified(99, u'.'));
    QVERIFY(SaveList(list, folder.file("big.txt")));
    // The save adds back the final line end that the file lacked.
    QVERIFY(folder.read("big.txt") == big + "\r\n");
}

void TestListFiles::saveIsNeverSeenHalfDone()
{
    const TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    // Both reference contents come from this code's own saves, so the checks do not depend on how
    // the lines are encoded.
    QVERIFY(SaveList(secondList(), path));
    const QByteArray second = folder.read("Список памяток.txt");
    QVERIFY(SaveList(firstList(), path));
    const QByteArray first = folder.read("Список памяток.txt");

    // Another process saves the two lists in turn while this one looks at the file, bypassing
    // every lock, as often as it can; then the saver is killed wherever it happens to be. Each
    // round lets it finish a different number of saves first.
    for (int round = 1; round <= 3; ++round) {
        QProcess saver;
        // The child is this same executable running in keepSaving mode.
        saver.start(QCoreApplication::applicationFilePath(), {keepSavingArgument, path});
        QVERIFY(saver.waitForStarted(30000));
        const QDeadlineTimer bound(std::chrono::minutes(2));
        int saves = 0;
        int looks = 0;
        // A round ends once the child has reported 3, 6 or 9 saves, so it is killed at a different
        // point each round.
        while (saves < 3 * round) {
            QVERIFY2(!bound.hasExpired(), "the saving process went quiet");
            QCOMPARE(saver.state(), QProcess::Running);
            const QByteArray seen = folder.read("Список памяток.txt");
            // Every read must see one whole list or the other, never a mix or a cut-off file.
            QVERIFY2(seen == first || seen == second,
                     qPrintable(QStringLiteral("a file of %1 bytes seen").arg(seen.size())));
            ++looks;
            // waitForReadyRead(0) only checks for output without waiting, so the reads go on at
            // full speed.
            if (saver.waitForReadyRead(0))
                saves += static_cast<int>(saver.readAllStandardOutput().count('\n'));
        }
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        // A kill during a save may leave temporary files, so besides the list only names that
        // isSaveFileName accepts may remain.
        for (const QString& entry : entriesOf(folder.path()))
            QVERIFY2(entry == "Список памяток.txt" || platform::isSaveFileName(entry),
                     qPrintable("left behind: " + entry));

        const QByteArray content = folder.read("Список памяток.txt");
        // After the kill, the file still holds one whole list.
        QVERIFY2(content == first || content == second,
                 qPrintable(QStringLiteral("round %1: a file of %2 bytes").arg(round).arg(content.size())));
        qInfo("round %d: %d saves, %d looks", round, saves, looks);
    }
    QStringList list;
    // Loading still works with any leftover temporary files present.
    QVERIFY(LoadList(list, path));
}

void TestListFiles::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // Builds the expected text with the same described function that the child uses.
    const auto outcome = [](ListFileState state, ListFileProblem load, ListFileProblem save) {
        ListLoadResult loaded;
        loaded.state = state;
        loaded.problem = load;
        ListSaveResult saved;
        saved.problem = save;
        return described(loaded, saved);
    };
    QTest::newRow("FIFO") << "fifo"
                          << outcome(ListFileState::Unreadable, ListFileProblem::NotAFile,
                                     ListFileProblem::NotAFile);
    QTest::newRow("folder") << "folder"
                            << outcome(ListFileState::Unreadable, ListFileProblem::NotAFile,
                                       ListFileProblem::NotAFile);
    QTest::newRow("device") << "device"
                            << outcome(ListFileState::Unreadable, ListFileProblem::NotAFile,
                                       ListFileProblem::NotAFile);
    // A loop of symbolic links cannot be followed to any file, so it gives Other rather than
    // NotAFile.
    QTest::newRow("symbolic link loop")
        << "loop" << outcome(ListFileState::Unreadable, ListFileProblem::Other, ListFileProblem::Other);
    // A missing file is no problem for either step: the load reports Missing and the save reports
    // no problem.
    QTest::newRow("missing") << "missing"
                             << outcome(ListFileState::Missing, ListFileProblem::None, ListFileProblem::None);
    QTest::newRow("regular") << "regular"
                             << outcome(ListFileState::Read, ListFileProblem::None, ListFileProblem::None);
}

void TestListFiles::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    const TestFolder folder;
    const QString path = folder.file("Список памяток.txt");
    if (kind == "fifo") {
        // mkfifo runs as an external program; opening a FIFO for reading would block until a
        // writer appears.
        QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "device") {
        // Once followed, the link leads to a character device.
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "loop") {
        // Two links pointing at each other.
        QVERIFY(QFile::link(path + "~loop", path));
        QVERIFY(QFile::link(path, path + "~loop"));
    } else if (kind == "regular") {
        folder.write("Список памяток.txt", "a\r\n");
    }
    // Taken before the child runs, so the path's kind can be compared afterwards.
    const QFileInfo before(path);

    // In a child process, so that a load or save that waits for ever ends as a failure here.
    QTEST(RunThisTestAgain({loadAndSaveArgument, path}), "expected");

    const QFileInfo after(path);
    // The save must not replace a link or a folder with a regular file.
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // A FIFO or device path must not have become a regular file; a link to the device still counts
    // as a link.
    if (kind == "fifo" || kind == "device")
        QVERIFY(!after.isFile() || after.isSymLink());
}

void TestListFiles::utf8FileIsReadAsUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("readAsUtf8");
    const QStringList reminder{"<Памятка имя=\"Чай\" время_установки=\"45342\">", "ёЁ №"};
    const QByteArray utf8 = reminder.join("\r\n").toUtf8() + "\r\n";
    QTest::newRow("UTF-8") << utf8 << reminder << true;
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + utf8 << reminder << true;
    QTest::newRow("UTF-8, LF only") << reminder.join("\n").toUtf8() << reminder << true;
    QTest::newRow("Windows-1251") << platform::encodeAnsi(reminder.join("\r\n")) << reminder << false;
    // Plain ASCII is valid UTF-8 too, but it does not count as UTF-8 here.
    QTest::newRow("plain ASCII") << QByteArray("a\r\nb") << QStringList{"a", "b"} << false;
    // The bytes end partway through a multibyte character, so they are not valid UTF-8 and are
    // read in the code page instead.
    QTest::newRow("UTF-8 cut in a character") << QByteArray("\xD0\xB0\xD0") << QStringList{"Р°Р"} << false;
}

void TestListFiles::utf8FileIsReadAsUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(bool, readAsUtf8);
    const TestFolder folder;
    folder.write("list.txt", bytes);
    QStringList list;
    const ListLoadResult result = LoadListFile(list, folder.file("list.txt"));
    QCOMPARE(result.state, ListFileState::Read);
    QCOMPARE(result.readAsUtf8, readAsUtf8);
    QCOMPARE(list, lines);

    // Saved back in the program's own code page, whatever it was read as.
    QVERIFY(SaveList(list, folder.file("list.txt")));
    // The file is saved with encodeAnsi whatever readAsUtf8 was, so a UTF-8 file changes encoding
    // on its next save.
    QCOMPARE(folder.read("list.txt"), platform::encodeAnsi(lines.join("\r\n") + "\r\n"));
}

void TestListFiles::stickyFolderOfAnotherUserIsWrittenInPlace()
{
    // A folder that several users write has the sticky bit: a user may not replace another
    // user's file there, only write into it. Setting that up takes a second user.
    if (platform::currentUser() != 0)
        QSKIP("needs root to act as two users");
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    // Mode 1777 gives everyone write access and sets the sticky bit.
    QCOMPARE(QProcess::execute("chmod", {"1777", shared.path()}), 0);
    const QString path = shared.filePath("Список памяток.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
    }
    // Mode 666 lets the other user write into the file, while the sticky bit still forbids
    // replacing it, so the save must write in place.
    QCOMPARE(QProcess::execute("chmod", {"666", path}), 0);

    QCOMPARE(RunThisTestAgain({saveLineArgument, path, "новая"}, "65534"),
             QString::number(int(ListFileProblem::None)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xED\xEE\xE2\xE0\xFF\r\n"));
    // The owner is still user 0, so the file was written in place, not replaced by one that the
    // other user owns.
    QCOMPARE(QFileInfo(path).ownerId(), 0u);
    // No temporary file was left in the shared folder.
    QCOMPARE(entriesOf(shared.path()), QStringList{"Список памяток.txt"});

    // A file that user may not write at all is reported, not given up in silence.
    QCOMPARE(QProcess::execute("chmod", {"644", path}), 0);
    QCOMPARE(RunThisTestAgain({saveLineArgument, path, "ещё"}, "65534"),
             QString::number(int(ListFileProblem::NoPermission)));
    QCOMPARE(entriesOf(shared.path()), QStringList{"Список памяток.txt"});
}

void TestListFiles::staleTemporaryFilesAreRemoved()
{
    const TestFolder folder;
    // Two minutes old must count as stale, while five seconds old counts as a save still under
    // way.
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-120);
    const QDateTime fresh = QDateTime::currentDateTimeUtc().addSecs(-5);
    const auto make = [&](const QString& name, const QDateTime& modified) {
        folder.write(name, "x");
        QFile file(folder.file(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // A removable name is a dot, the file name, the save marker and exactly six letters or digits
    // with nothing after, and it must belong to a file, not a folder; the rows below break each of
    // these rules.
    make(".Список памяток.txt.vermelo-save.Ab12Cd", old);
    make(".Конфигурация.tmp.vermelo-save.000000", old);
    make(".Программа.ini.vermelo-save.xYz789", fresh);        // a save under way
    make(".Список памяток.txt.vermelo-save.Ab12C", old);      // not a name a save makes
    make(".Список памяток.txt.vermelo-save.Ab12Cd.bak", old); // nor this
    make("Список памяток.txt.vermelo-save.Ab12Cd", old);      // nor this
    make("Список памяток.txt", old);
    QVERIFY(QDir(folder.path()).mkdir(".folder.vermelo-save.Ab12Cd"));

    // Only the first two entries qualify, and the returned count is the number of files removed.
    QCOMPARE(RemoveStaleTemporaryFiles(folder.path()), 2);
    QCOMPARE(
        entriesOf(folder.path()),
        (QStringList{".folder.vermelo-save.Ab12Cd", ".Программа.ini.vermelo-save.xYz789",
                     ".Список памяток.txt.vermelo-save.Ab12C", ".Список памяток.txt.vermelo-save.Ab12Cd.bak",
                     "Список памяток.txt", "Список памяток.txt.vermelo-save.Ab12Cd"}));
    // A missing folder removes nothing and gives 0.
    QCOMPARE(RemoveStaleTemporaryFiles(folder.file("no such folder")), 0);
}

void TestListFiles::overwriteOnlyTheFileAsItWasSeen_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("overwritten");
    // The lengths of the first and last lines decide the size: 'false' in place of 'true' makes
    // the file one byte longer, while the cut number and the empty last line make it shorter.
    const QStringList sameLength{"46372.7078415394", "", "", "", "", "true"};
    QTest::newRow("unchanged, same length") << "" << sameLength << true;
    QTest::newRow("longer") << "" << QStringList{"46372.7078415394", "", "", "", "", "false"} << true;
    QTest::newRow("shorter") << "" << QStringList{"46372.70784", "", "", "", "", ""} << true;
    // Any change made since the stamp was taken, or a hold by another writer, must stop the
    // overwrite.
    QTest::newRow("written in place since") << "in place" << sameLength << false;
    QTest::newRow("replaced since") << "replaced" << sameLength << false;
    QTest::newRow("held by another writer") << "held" << sameLength << false;
    QTest::newRow("removed since") << "removed" << sameLength << false;
}

// The heartbeat's in-place save writes into the very file it knows, and only then.
void TestListFiles::overwriteOnlyTheFileAsItWasSeen()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, lines);
    QFETCH(bool, overwritten);
    const TestFolder folder;
    const QString path = folder.file("Конфигурация.tmp");
    QVERIFY(SaveTransientList({"46372.7078299769", "", "", "", "", "true"}, path));
    // Long ago as far as the times go, so that a later write cannot share them.
    {
        QFile aged(path);
        QVERIFY(aged.open(QIODevice::ReadWrite));
        QVERIFY(
            aged.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    // The stamp records the file as seen now; OverwriteTransientList compares it with the file on
    // disk and updates it when it writes.
    platform::FileStamp stamp = platform::fileStamp(path);
    // A copy to compare the stamp with afterwards.
    const platform::FileStamp seen = stamp;

    std::unique_ptr<platform::WriterHold> hold;
    if (meanwhile == "in place") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Same length, different bytes, written in place: the size alone cannot reveal this
        // change, only the rest of the stamp.
        QCOMPARE(file.write("46372.7078299770"), qint64(16));
    } else if (meanwhile == "replaced") {
        // A full save replaces the file, so it is no longer the file the stamp recorded, even
        // though the bytes are the same.
        QVERIFY(SaveList({"46372.7078299769", "", "", "", "", "true"}, path));
    } else if (meanwhile == "held") {
        hold = std::make_unique<platform::WriterHold>(path);
    } else if (meanwhile == "removed") {
        QVERIFY(QFile::remove(path));
    }
    const QByteArray before = folder.read("Конфигурация.tmp");

    // The return value tells whether the file was written.
    QCOMPARE(OverwriteTransientList(lines, path, stamp), overwritten);
    if (overwritten) {
        // ListToBytes gives what a save would write, so the file holds exactly the new lines; a
        // shorter list leaves no old bytes at the end.
        QCOMPARE(folder.read("Конфигурация.tmp"), ListToBytes(lines));
        // The inode is unchanged, so the same file was written, and the stamp now matches its new
        // state.
        QCOMPARE(stamp.inode, seen.inode);
        QVERIFY(!stamp.sameAs(seen));
        QVERIFY(stamp.sameAs(platform::fileStamp(path)));
    } else {
        // On refusal, both the file and the stamp are left as they were.
        QCOMPARE(folder.read("Конфигурация.tmp"), before);
        QVERIFY(stamp.sameAs(seen));
    }
    // No temporary file is left beside it, and a removed file is not created again.
    QCOMPARE(entriesOf(folder.path()).filter("Конфигурация"),
             meanwhile == "removed" ? QStringList() : QStringList{"Конфигурация.tmp"});
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The child modes are dispatched before qExec, so QtTest never sees these arguments; the argc
    // checks make sure the path, and the line for saveLine, are present.
    if (argc == 3 && qstrcmp(argv[1], keepSavingArgument) == 0)
        return keepSaving(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], loadAndSaveArgument) == 0)
        return loadAndSave(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], saveLineArgument) == 0)
        return saveLine(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestListFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listfiles.moc"
