/*
 * Tests the conversion between Windows-style paths and a native file system. A test folder stands
 * in as drive C, with the program folder at C:\Prog, and its mnt/card and mnt/stick act as drives
 * D and E. Before every test, init builds that tree and points the drive-root and program-folder
 * overrides at it; cleanup clears the root override and deletes the folder, so each test starts
 * empty. The functions under test then map drive paths into the fake tree, search drives for the
 * ?: placeholder, create folders, size files and list folder contents.
 */
#include "TestFolder.h"

#include "common/FileSearch.h"
#include "common/ProgramFolder.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Creates any missing parent folders, then the file at the given size. A QVERIFY2 failure in this
// void helper returns from the helper only, not from the test.
void makeFile(const QString& path, qint64 size = 0)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.resize(size), qPrintable(path));
}
} // namespace

// Relative paths, the drive placeholder and file search, over a fake file system: the test folder
// is drive C (the program lies in C:\Prog), its mnt/card and mnt/stick are D and E.
class TestFileSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;

    // Joins by plain concatenation, relying on path() ending with a separator.
    QString fake(const QString& relative) const { return folder_->path() + relative; }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        QDir().mkpath(fake("mnt/card"));
        QDir().mkpath(fake("mnt/stick"));
        QDir().mkpath(fake("Prog"));
        // Both overrides must be set before any tested call, since drive letters and relative
        // paths are resolved against them.
        platform::overrideDriveRootFolder(folder_->path());
        OverrideProgramFolder(fake("Prog/"));
    }
    void cleanup()
    {
        platform::overrideDriveRootFolder(QString());
        folder_.reset();
    }

    void makeRelativePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        QTest::newRow("below") << "C:\\Prog\\Music\\a.mid"
                               << ".\\Music\\a.mid";
        QTest::newRow("beside") << "C:\\Gammiks\\Gammiks.exe"
                                << "..\\Gammiks\\Gammiks.exe";
        QTest::newRow("other drive") << "D:\\Music\\a.mid"
                                     << "D:\\Music\\a.mid";
        // The comparison is case sensitive: c:\prog does not match C:\Prog, so the path comes back
        // unchanged.
        QTest::newRow("letter case counts") << "c:\\prog\\x.mid"
                                            << "c:\\prog\\x.mid";
        QTest::newRow("the base itself") << "C:\\Prog\\app.exe"
                                         << ".\\app.exe";
        // Forward slashes are accepted on input, while the result uses backslashes.
        QTest::newRow("forward delimiters") << "C:/Prog/Music/a.mid"
                                            << ".\\Music\\a.mid";
        QTest::newRow("empty") << ""
                               << "";
    }
    void makeRelativePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        QCOMPARE(MakeRelativePath(path, "C:\\Prog\\app.exe"), relative);
    }

    void makeRelativePathOfNativePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        // Native paths in the fake tree are first turned into drive paths. A file on mnt/stick
        // lies on drive E, not the program's drive C, so it stays absolute.
        QTest::newRow("beside") << "Gammiks/Gammiks.exe"
                                << "..\\Gammiks\\Gammiks.exe";
        QTest::newRow("on a medium") << "mnt/stick/Gammiks.exe"
                                     << "E:\\Gammiks.exe";
    }
    void makeRelativePathOfNativePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        QCOMPARE(MakeRelativePath(fake(path), fake("Prog/vermelo")), relative);
    }

    void expandRelativePath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("full");
        QTest::newRow("below") << ".\\Music\\a.mid"
                               << "C:\\Prog\\Music\\a.mid";
        QTest::newRow("beside") << "..\\Gammiks\\Gammiks.exe"
                                << "C:\\Gammiks\\Gammiks.exe";
        // Climbing above the drive root gives an empty string instead of stopping at the root.
        QTest::newRow("above the root") << "..\\..\\x"
                                        << "";
        // Only whole . and .. components are steps; .cache is an ordinary name.
        QTest::newRow("a name with a dot") << "..\\.cache\\x.mid"
                                           << "C:\\.cache\\x.mid";
        QTest::newRow("leading delimiter") << "\\Music\\a.mid"
                                           << "C:\\Prog\\Music\\a.mid";
        QTest::newRow("dot twice") << ".\\.\\a.mid"
                                   << "C:\\Prog\\a.mid";
        // From C:\Prog\, '..' gives the drive root with its trailing backslash, and '.' gives the
        // base as it is.
        QTest::newRow("up") << ".."
                            << "C:\\";
        QTest::newRow("here") << "."
                              << "C:\\Prog\\";
        QTest::newRow("forward delimiters") << "./Music/a.mid"
                                            << "C:\\Prog\\Music\\a.mid";
    }
    void expandRelativePath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, full);
        QCOMPARE(ExpandRelativePath(relative, "C:\\Prog\\"), full);
    }

    void resolveDrivePlaceholder_data()
    {
        QTest::addColumn<QStringList>("files"); // below the fake root
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("resolved");
        // The file exists on both C and D, and C is chosen; the next row finds a file that exists
        // on E alone.
        QTest::newRow("on C") << QStringList{"WINDOWS/Media/town.mid", "mnt/card/WINDOWS/Media/town.mid"}
                              << "?:\\WINDOWS\\Media\\town.mid"
                              << "C:\\WINDOWS\\Media\\town.mid";
        QTest::newRow("on a later drive") << QStringList{"mnt/stick/Music/a.mid"} << "?:\\Music\\a.mid"
                                          << "E:\\Music\\a.mid";
        // When no drive holds the file, the placeholder stays in the result.
        QTest::newRow("on no drive") << QStringList{} << "?:\\WINDOWS\\Media\\town.mid"
                                     << "?:\\WINDOWS\\Media\\town.mid";
        // A folder with the wanted name is not a hit.
        QTest::newRow("a folder is no file") << QStringList{"Music/a.mid/inside"} << "?:\\Music\\a.mid"
                                             << "?:\\Music\\a.mid";
        // A path with a real letter is not searched for, even when the file is missing there and
        // exists on C.
        QTest::newRow("real letter, file elsewhere") << QStringList{"x.mid"} << "E:\\x.mid"
                                                     << "E:\\x.mid";
        // A path starting with ':' is treated as if '?' stood before it.
        QTest::newRow("placeholder left out") << QStringList{"mnt/card/x.mid"} << ":\\x.mid"
                                              << "D:\\x.mid";
        // Relative paths are expanded against the program folder without checking that the file
        // exists.
        QTest::newRow("relative") << QStringList{} << ".\\Мелодии\\Капель.mid"
                                  << "C:\\Prog\\Мелодии\\Капель.mid";
        QTest::newRow("leading delimiter") << QStringList{} << "\\Мелодии\\a.wav"
                                           << "C:\\Prog\\Мелодии\\a.wav";
        // Unlike ExpandRelativePath, which gives an empty string for this case, a path reaching
        // above the root is returned unchanged.
        QTest::newRow("relative above the root") << QStringList{} << "..\\..\\..\\x.wav"
                                                 << "..\\..\\..\\x.wav";
        QTest::newRow("empty") << QStringList{} << ""
                               << "";
    }
    void resolveDrivePlaceholder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, path);
        QFETCH(QString, resolved);
        for (const QString& file : files)
            makeFile(fake(file));
        QCOMPARE(ResolveDrivePlaceholder(path), resolved);
    }

    void resolveTypedNativePath()
    {
        makeFile(fake("mnt/card/a.mp3"));
        // A native path inside the fake tree comes back as its drive path.
        QCOMPARE(ResolveDrivePlaceholder(fake("mnt/card/a.mp3")), QString("D:\\a.mp3"));
    }

    void forceFolders()
    {
        QVERIFY(QDir().mkpath(fake("a")));
        // ForceFolders creates every missing level and returns true. Called again when all levels
        // exist it returns false, and it also returns false for drive F, which has no mapping.
        QVERIFY(ForceFolders("C:\\a\\b\\c\\"));
        QVERIFY(QFileInfo(fake("a/b/c")).isDir());
        QVERIFY(!ForceFolders("C:\\a\\b\\c\\"));
        QVERIFY(ForceFolders(fake("x/y")));
        QVERIFY(!ForceFolders("F:\\nowhere"));
    }

    void fileSizeOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        // -1 stands for no file: a missing file, a folder, or a drive with no mapping.
        QTest::newRow("missing") << "C:\\nothing.mid" << qint64(-1);
        QTest::newRow("empty") << "C:\\empty.mid" << qint64(0);
        QTest::newRow("1 KiB") << "C:\\kib.mid" << qint64(1024);
        // Five GiB shows the size is not cut to 32 bits.
        QTest::newRow("above 4 GiB") << "C:\\big.wav" << qint64(5) * 1024 * 1024 * 1024;
        QTest::newRow("a folder") << "C:\\Prog" << qint64(-1);
        QTest::newRow("no such drive") << "F:\\x" << qint64(-1);
    }
    void fileSizeOf()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        if (size >= 0)
            makeFile(fake(path.mid(3)), size); // sparse: nothing is written
        QCOMPARE(FileSizeOf(path), size);
    }

    void listFilesOfAMissingFolderIsEmpty()
    {
        // A missing folder gives an empty string, not an error.
        QCOMPARE(ListFiles("C:\\nowhere", "*", true, true, true, true, true), QString());
    }

    void listFilesLine()
    {
        makeFile(fake("M/Long name.mid"), 1024);
        QFile file(fake("M/Long name.mid"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime(QDate(2024, 2, 1), QTime(10, 0)), QFileDevice::FileModificationTime));
        file.close();
        // With the first four flags set, the line carries the full path, size in bytes and
        // modification time. With all five cleared, only the name is given, and a trailing
        // backslash on the folder is accepted. Both forms end in CRLF.
        QCOMPARE(ListFiles("C:\\M", "*.mid", true, true, true, true, false),
                 QString("C:\\M\\Long name.mid, 1024 байт, изменен: 01.02.2024 10:00:00\r\n"));
        QCOMPARE(ListFiles("C:\\M\\", "*.mid", false, false, false, false, false),
                 QString("Long name.mid\r\n"));
    }

    void listFilesWalksDepthFirst()
    {
        makeFile(fake("D/sub/deeper/Gammiks.exe"));
        makeFile(fake("D/sub/GAMMIKS.EXE"));
        makeFile(fake("D/Gammiks.exe"));
        makeFile(fake("D/sub/other.exe"));
        // Files in a folder come before its subfolders at every depth, and the name match ignores
        // case. Clearing the last flag stops the descent into subfolders.
        QCOMPARE(
            ListFiles(fake("D"), "Gammiks.exe", false, false, false, true, true),
            QString("C:\\D\\Gammiks.exe\r\nC:\\D\\sub\\GAMMIKS.EXE\r\nC:\\D\\sub\\deeper\\Gammiks.exe\r\n"));
        QCOMPARE(ListFiles(fake("D"), "Gammiks.exe", false, false, false, true, false),
                 QString("C:\\D\\Gammiks.exe\r\n"));
    }

    void listFilesEndsALinkLoop()
    {
        makeFile(fake("L/a.mid"));
        // L/back points at L itself; the walk must list a.mid once and stop, not descend for ever.
        QVERIFY(QFile::link(fake("L"), fake("L/back")));
        QCOMPARE(ListFiles(fake("L"), "*.*", false, false, false, true, true), QString("C:\\L\\a.mid\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_filesearch.moc"
