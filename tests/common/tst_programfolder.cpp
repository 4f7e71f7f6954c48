#include "common/ProgramFolder.h"

#include "TestFolder.h"
#include "common/TextRoutines.h"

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
};

void TestProgramFolder::executableFolder()
{
    const QString folder = ProgramFolder();
    QCOMPARE(folder, QCoreApplication::applicationDirPath() + u'/');
    QCOMPARE(folder, FolderOf(ProgramExeName(true)));
    QCOMPARE(ProgramFile("Программа.ini"), folder + "Программа.ini");
}

void TestProgramFolder::override()
{
    const QString real = ProgramFolder();
    {
        const TestFolder folder;
        QCOMPARE(ProgramFolder(), folder.path());
        QCOMPARE(ProgramFile("a.txt"), folder.path() + "a.txt");
    }
    QCOMPARE(ProgramFolder(), real);

    OverrideProgramFolder("/somewhere/else");
    QCOMPARE(ProgramFolder(), "/somewhere/else/");
    OverrideProgramFolder("");
    QCOMPARE(ProgramFolder(), real);
}

void TestProgramFolder::unwritableFolderFallsBackToUserData()
{
    const QTemporaryDir home;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';
    QVERIFY(dataFolder.startsWith(home.path()));

    QCOMPARE(ChooseProgramFolder(home.path()), home.path() + u'/');
    QCOMPARE(ChooseProgramFolder(home.path() + u'/'), home.path() + u'/');
    QCOMPARE(ChooseProgramFolder(home.path() + "/missing"), dataFolder);
    QVERIFY(QFileInfo(dataFolder).isDir());

    QVERIFY(QDir(home.path()).mkdir("locked"));
    const QString locked = home.path() + "/locked";
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const bool lockedIsWritable = QFileInfo(locked).isWritable();
    QCOMPARE(ChooseProgramFolder(locked), lockedIsWritable ? locked + u'/' : dataFolder);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

void TestProgramFolder::exeName()
{
    QCOMPARE(ProgramExeName(true), QCoreApplication::applicationFilePath());
    QCOMPARE(ProgramExeName(false), QStringLiteral("tst_programfolder"));
}

void TestProgramFolder::processBaseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("windows path") << "C:\\Prog\\Вермело.EXE"
                                  << "вермело";
    QTest::newRow("linux path") << "/opt/Вермело/Вермело"
                                << "вермело";
    QTest::newRow("last dot only") << "C:\\a\\v.1.exe"
                                   << "v.1";
    QTest::newRow("bare name") << "Gammiks.exe"
                               << "gammiks";
    QTest::newRow("dot in a folder name") << "/opt/vermelo.d/vermelo"
                                          << "vermelo";
    QTest::newRow("mixed delimiters") << "C:/a\\b/prog.exe"
                                      << "prog";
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
    const QString name =
        QStringLiteral("vermelosleep%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    const QString copy = folder.filePath(name);
    QVERIFY(QFile::copy("/bin/sleep", copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(CountProcessesLike(copy), 0);
    QProcess sleeper;
    sleeper.start(copy, {"600"});
    QVERIFY(sleeper.waitForStarted(30000));
    QCOMPARE(CountProcessesLike(copy), 1);
    // Only the base name counts: another folder, the Windows form, an extension and capitals.
    QCOMPARE(CountProcessesLike("C:\\Другая папка\\" + name.toUpper() + ".EXE"), 1);
    QCOMPARE(CountProcessesLike(copy + "x"), 0);
    sleeper.kill();
    QVERIFY(sleeper.waitForFinished(30000));
    QCOMPARE(CountProcessesLike(copy), 0);
}

void TestProgramFolder::runningCopiesCountsItself()
{
    QVERIFY(RunningCopies() >= 1);
    QCOMPARE(CountProcessesLike(ProgramExeName(true)), RunningCopies());
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
