/*
 * Checks how the program finds its own folder and executable, and how it counts running copies of
 * itself. ProgramFolder is normally the executable's folder with a trailing slash. It can be
 * replaced by a TestFolder or by OverrideProgramFolder, and ChooseProgramFolder falls back to the
 * per-user data folder when the given folder is missing or not writable. The process tests copy
 * /bin/sleep under a random name, start it and read the process table. They therefore need
 * /bin/sleep, and the other-user rows also need setpriv and a user id of 0.
 */
#include "common/ProgramFolder.h"

#include "TestFolder.h"
#include "common/TextRoutines.h"
#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void executableFolder();
    void override();
    void unwritableFolderFallsBackToUserData();
    void exeName();
    void processBaseName_data();
    void processBaseName();
    void countsProcessesByBaseName();
    void runningCopiesCountsItself();
    void copiesSharingTheFolder_data();
    void copiesSharingTheFolder();
};

void TestProgramFolder::executableFolder()
{
    const QString folder = ProgramFolder();
    // The folder always carries one trailing slash.
    QCOMPARE(folder, QCoreApplication::applicationDirPath() + u'/');
    // Taking the folder of the full executable path gives the same answer as ProgramFolder.
    QCOMPARE(folder, FolderOf(ProgramExeName(true)));
    QCOMPARE(ProgramFile("Программа.ini"), folder + "Программа.ini");
}

void TestProgramFolder::override()
{
    const QString real = ProgramFolder();
    {
        // A TestFolder replaces the program folder while it lives, and leaving the block brings
        // back the real one, as the check after the block confirms.
        const TestFolder folder;
        QCOMPARE(ProgramFolder(), folder.path());
        QCOMPARE(ProgramFile("a.txt"), folder.path() + "a.txt");
    }
    QCOMPARE(ProgramFolder(), real);

    // An override without a trailing slash gets one added, and an empty override returns to the
    // real folder.
    OverrideProgramFolder("/somewhere/else");
    QCOMPARE(ProgramFolder(), "/somewhere/else/");
    OverrideProgramFolder("");
    QCOMPARE(ProgramFolder(), real);
}

void TestProgramFolder::unwritableFolderFallsBackToUserData()
{
    const QTemporaryDir home;
    // The old value is kept so it can be put back at the end; a null array means the variable was
    // not set at all.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Pointing XDG_DATA_HOME at the temporary folder makes AppDataLocation land inside it, so the
    // fallback folder is one the test owns.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';
    QVERIFY(dataFolder.startsWith(home.path()));

    // A writable, existing folder comes back as given with exactly one trailing slash, whether or
    // not the argument already had one.
    QCOMPARE(ChooseProgramFolder(home.path()), home.path() + u'/');
    QCOMPARE(ChooseProgramFolder(home.path() + u'/'), home.path() + u'/');
    // A missing folder yields the data folder, and the call leaves that folder created on disk.
    QCOMPARE(ChooseProgramFolder(home.path() + "/missing"), dataFolder);
    QVERIFY(QFileInfo(dataFolder).isDir());

    QVERIFY(QDir(home.path()).mkdir("locked"));
    const QString locked = home.path() + "/locked";
    // The owner may read and enter the folder but not write to it. Some accounts, such as root,
    // may still be able to write, so the expected result follows the actual writability rather
    // than assuming one.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const bool lockedIsWritable = QFileInfo(locked).isWritable();
    QCOMPARE(ChooseProgramFolder(locked), lockedIsWritable ? locked + u'/' : dataFolder);
    // The owner's write permission comes back before the temporary folder is removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Puts back the saved XDG_DATA_HOME or unsets it, so later tests see the original environment.
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

void TestProgramFolder::exeName()
{
    QCOMPARE(ProgramExeName(true), QCoreApplication::applicationFilePath());
    // With false the name comes without its folder, and here it is the test executable's own name.
    QCOMPARE(ProgramExeName(false), QStringLiteral("tst_programfolder"));
}

void TestProgramFolder::processBaseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("baseName");
    // The base name is the last component after either kind of slash, lowercased, with only the
    // last extension removed, as "v.1.exe" giving "v.1" shows.
    QTest::newRow("windows path") << "C:\\Prog\\Вермело.EXE"
                                  << "вермело";
    QTest::newRow("linux path") << "/opt/Вермело/Вермело"
                                << "вермело";
    QTest::newRow("last dot only") << "C:\\a\\v.1.exe"
                                   << "v.1";
    QTest::newRow("bare name") << "Gammiks.exe"
                               << "gammiks";
    // Dots in folder names do not matter because the folder part is dropped first.
    QTest::newRow("dot in a folder name") << "/opt/vermelo.d/vermelo"
                                          << "vermelo";
    QTest::newRow("mixed delimiters") << "C:/a\\b/prog.exe"
                                      << "prog";
    // A path ending in a delimiter has an empty last component and so an empty base name.
    QTest::newRow("trailing delimiter") << "C:\\a\\"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestProgramFolder::processBaseName()
{
    QFETCH(QString, path);
    QTEST(ProcessBaseName(path), "baseName");
}

void TestProgramFolder::countsProcessesByBaseName()
{
    const QTemporaryDir folder;
    // Eight zero-padded hexadecimal digits of randomness keep the name from matching any unrelated
    // process.
    const QString name =
        QStringLiteral("vermelosleep%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    const QString copy = folder.filePath(name);
    // A copy of sleep under that name gives a process whose executable name the test controls.
    QVERIFY(QFile::copy("/bin/sleep", copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Before the start nothing may match, which also shows that the random name is free.
    QCOMPARE(CountProcessesLike(copy), 0);
    QProcess sleeper;
    // 600 seconds is far longer than the test needs, and the process is killed explicitly below.
    sleeper.start(copy, {"600"});
    QVERIFY(sleeper.waitForStarted(30000));
    QCOMPARE(CountProcessesLike(copy), 1);
    // Only the base name counts: another folder, the Windows form, an extension and capitals.
    QCOMPARE(CountProcessesLike("C:\\Другая папка\\" + name.toUpper() + ".EXE"), 1);
    // One extra letter changes the base name, so nothing matches.
    QCOMPARE(CountProcessesLike(copy + "x"), 0);
    sleeper.kill();
    // Waiting for the end collects the killed child, so the last count sees no leftover entry.
    QVERIFY(sleeper.waitForFinished(30000));
    QCOMPARE(CountProcessesLike(copy), 0);
}

void TestProgramFolder::runningCopiesCountsItself()
{
    // The test process itself is always at least one running copy.
    QVERIFY(RunningCopies() >= 1);
    // Run from its own folder, the test counts the copies that share that folder.
    QCOMPARE(CountCopiesSharingFolder(ProgramExeName(true), false), RunningCopies());
}

namespace {
// A process of the given executable, started the way a row asks; it ends when this goes.
class Started {
public:
    // Kills a process that is still running and waits up to 30 seconds, so no sleeping copy
    // outlives its row and changes the next row's count.
    ~Started()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    // Returns false when the process has not started within 30 seconds.
    bool start(const QString& program, const QStringList& arguments)
    {
        process_.start(program, arguments);
        return process_.waitForStarted(30000);
    }

private:
    QProcess process_;
};

// Whether a process of that executable shows in the process table, alive or a zombie.
bool shows(const QString& executable, bool alive)
{
    // Uses the same ProcessBaseName rule as the counting, together with the alive flag, so a
    // zombie row waits for a dead entry and the other rows wait for a live one.
    for (const platform::RunningProcess& process : platform::runningProcesses())
        if (process.alive == alive && ProcessBaseName(process.executable) == ProcessBaseName(executable))
            return true;
    return false;
}
} // namespace

// count is what CountCopiesSharingFolder should report for the copy in the "here" folder once the
// extra process shows. With perUserFolder false, another user's copy in the same folder counts;
// with true, it does not.
void TestProgramFolder::copiesSharingTheFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("perUserFolder");
    QTest::addColumn<int>("count");
    QTest::newRow("same folder") << "same folder" << false << 1;
    QTest::newRow("same folder, per-user folder") << "same folder" << true << 1;
    QTest::newRow("same name in another folder") << "other folder" << false << 0;
    QTest::newRow("another name in the same folder") << "other name" << false << 0;
    // A copy that has ended but was never collected is not counted, even though it is still
    // listed.
    QTest::newRow("ended, not collected (zombie)") << "zombie" << false << 0;
    QTest::newRow("another user, shared folder") << "other user" << false << 1;
    QTest::newRow("another user, per-user folder") << "other user" << true << 0;
}

void TestProgramFolder::copiesSharingTheFolder()
{
    QFETCH(QString, how);
    QFETCH(bool, perUserFolder);
    // Starting a process under another user id needs user id 0, so that row is skipped for any
    // other user.
    if (how == "other user" && platform::currentUser() != 0)
        QSKIP("needs root to start a process as another user");

    // A short name, so that even the kernel's 15-character process name holds all of it.
    const QString name =
        QStringLiteral("vm%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QChar(u'0'));
    QTemporaryDir here;
    QTemporaryDir elsewhere;
    QVERIFY(here.isValid() && elsewhere.isValid());
    // The mask keeps 24 bits, which print as six zero-padded hexadecimal digits, so the name has 8
    // characters; for example, 0xab12 gives "vm00ab12".
    const QString copy = here.filePath(name);
    // Read and execute permission for others let a process under another user open and run the
    // copy.
    const auto install = [](const QString& path) {
        return QFile::copy("/bin/sleep", path) &&
               QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
    };
    QVERIFY(install(copy));
    // With nothing started yet, the count must be zero.
    QCOMPARE(CountCopiesSharingFolder(copy, perUserFolder), 0);

    // Declared before the branches so that its destructor kills whatever the row starts, even when
    // a later check fails.
    Started other;
    QString shown;
    bool alive = true;
    if (how == "same folder") {
        QVERIFY(other.start(copy, {"600"}));
        shown = copy;
    } else if (how == "other folder") {
        shown = elsewhere.filePath(name);
        QVERIFY(install(shown));
        QVERIFY(other.start(shown, {"600"}));
    } else if (how == "other name") {
        shown = copy + "x";
        QVERIFY(install(shown));
        QVERIFY(other.start(shown, {"600"}));
    } else if (how == "zombie") {
        // The copy ends at once under a parent that never collects it.
        QVERIFY(other.start("/bin/sh", {"-c", "\"$0\" 0 & exec sleep 600", copy}));
        // The shell gets the copy as $0 and runs it with argument 0 in the background. It then
        // replaces itself with sleep, which never waits for the copy, so the ended copy stays a
        // zombie; alive is false to match that.
        shown = copy;
        alive = false;
    } else if (how == "other user") {
        // The temporary folder must be readable and searchable by others, or the other user could
        // not reach the copy inside it.
        QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
        // setpriv changes the real and effective user and group ids and clears extra groups before
        // it runs the copy.
        QVERIFY(other.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", copy, "600"}));
        shown = copy;
    }
    // Polls for up to 30 seconds, because a process that has just started may not be in the table
    // yet, and counting before it shows would test nothing.
    QTRY_VERIFY2_WITH_TIMEOUT(shows(shown, alive), qPrintable(how + " never showed"), 30000);
    // QTEST compares the result against the row's count column.
    QTEST(CountCopiesSharingFolder(copy, perUserFolder), "count");
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
