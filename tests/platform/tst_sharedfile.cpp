#include "platform/SharedFile.h"

#include "ChildTest.h"

#include "common/ListFiles.h"
#include "platform/CodePage.h"
#include "platform/FileStamp.h"
#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A program folder that other users share, seen from the files the program writes there: whatever
// another user puts under the name of a program file (a link, a hard link, a FIFO, a folder), no
// save and no heartbeat writes into a file outside the folder, and temporary files and
// permissions are what such a folder needs. The tests run as root, so "another user" is nobody:
// things of theirs are made by chown, and saves of theirs run in a child process as that user.

namespace {
constexpr uid_t Nobody = 65534;
const char saveLineArgument[] = "--save-line";

// A folder where files of every owner can be made: the program folder, and a folder outside it
// holding the user's own file that a planted link points at.
class SharedLayout {
public:
    SharedLayout()
    {
        QFile::setPermissions(base_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
        QDir(base_.path()).mkdir("folder");
        QDir(base_.path()).mkdir("outside");
        ::chmod(QFile::encodeName(folder()).constData(), 0777);
    }

    QString folder() const { return base_.path() + "/folder"; }
    QString outside() const { return base_.path() + "/outside"; }
    QString inFolder(const QString& name) const { return folder() + "/" + name; }
    QString inOutside(const QString& name) const { return outside() + "/" + name; }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir base_;
};

struct stat linkInfo(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

bool giveToNobody(const QString& path)
{
    return ::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0;
}

QByteArray usersOwnText()
{
    QByteArray text;
    for (int line = 1; line <= 20; ++line)
        text += platform::encodeAnsi(
            QStringLiteral("Строка %1 файла, который пользователь держит у себя\r\n").arg(line));
    return text;
}

// Runs this executable as nobody to save one line to the path; gives the save's problem.
QString saveAsNobody(const QString& path, const QString& line)
{
    return RunThisTestAgain({saveLineArgument, path, line}, QStringLiteral("65534"));
}

QString problemText(ListFileProblem problem) { return QString::number(int(problem)); }

// What a save should have done to the name and to the file outside.
enum class Outcome {
    Replaced, // the name is a regular file with the new content; the file outside is as it was
    Through,  // the file outside has the new content; the name is still the link
    Refused,  // both are as they were
};
} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(ListFileProblem)

class TestSharedFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (platform::currentUser() != 0)
            QSKIP("needs root to make files of another user");
    }

    // Every way a name in the folder can lead out of it, and what a save by this user does there.
    void aSaveNeverWritesThroughSomeoneElsesLink_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<ListFileProblem>("problem");
        QTest::addColumn<Outcome>("outcome");
        using P = ListFileProblem;
        QTest::newRow("another user's link to my file") << "their link" << P::None << Outcome::Replaced;
        QTest::newRow("my link to my file") << "my link" << P::None << Outcome::Through;
        QTest::newRow("my links one after another to my file") << "my chain" << P::None << Outcome::Through;
        QTest::newRow("my link to another user's file")
            << "my link, their file" << P::None << Outcome::Replaced;
        QTest::newRow("another user's link to their own file")
            << "their link, their file" << P::None << Outcome::Replaced;
        QTest::newRow("my link through another user's link to my file")
            << "my link, their link" << P::None << Outcome::Replaced;
        QTest::newRow("my link to nothing") << "my dangling link" << P::None << Outcome::Replaced;
        QTest::newRow("another user's link to nothing")
            << "their dangling link" << P::None << Outcome::Replaced;
        QTest::newRow("another user's link to a folder")
            << "their link to a folder" << P::None << Outcome::Replaced;
        QTest::newRow("my link to a folder") << "my link to a folder" << P::NotAFile << Outcome::Refused;
        QTest::newRow("my links round in a circle") << "my circle" << P::Other << Outcome::Refused;
        QTest::newRow("a hard link to my file") << "hard link" << P::None << Outcome::Replaced;
        QTest::newRow("a FIFO in its place") << "fifo" << P::NotAFile << Outcome::Refused;
        QTest::newRow("a folder in its place") << "folder" << P::NotAFile << Outcome::Refused;
        QTest::newRow("links planted under temporary names")
            << "temporary names" << P::None << Outcome::Replaced;
    }

    void aSaveNeverWritesThroughSomeoneElsesLink()
    {
        QFETCH(QString, setUp);
        QFETCH(ListFileProblem, problem);
        QFETCH(Outcome, outcome);
        SharedLayout layout;
        const QString name = layout.inFolder("Список памяток.txt");
        const QString target = layout.inOutside("мой список.txt");
        const QByteArray original = usersOwnText();
        if (!setUp.contains("dangling"))
            SharedLayout::write(target, original);
        if (setUp.contains("their file"))
            QVERIFY(giveToNobody(target));

        if (setUp == "their link" || setUp == "their link, their file" || setUp == "their dangling link") {
            QVERIFY(QFile::link(target, name));
            QVERIFY(giveToNobody(name));
        } else if (setUp == "my link" || setUp == "my link, their file" || setUp == "my dangling link") {
            QVERIFY(QFile::link(target, name));
        } else if (setUp == "my chain") {
            QVERIFY(QFile::link(target, layout.inOutside("ещё ссылка")));
            QVERIFY(QFile::link(layout.inOutside("ещё ссылка"), name));
        } else if (setUp == "my link, their link") {
            QVERIFY(QFile::link(target, layout.inOutside("их ссылка")));
            QVERIFY(giveToNobody(layout.inOutside("их ссылка")));
            QVERIFY(QFile::link(layout.inOutside("их ссылка"), name));
        } else if (setUp == "their link to a folder" || setUp == "my link to a folder") {
            QVERIFY(QFile::link(layout.outside(), name));
            if (setUp.startsWith("their"))
                QVERIFY(giveToNobody(name));
        } else if (setUp == "my circle") {
            QVERIFY(QFile::link(name + "~круг", name));
            QVERIFY(QFile::link(name, name + "~круг"));
        } else if (setUp == "hard link") {
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
        } else if (setUp == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
        } else if (setUp == "folder") {
            QVERIFY(QDir().mkdir(name));
        } else if (setUp == "temporary names") {
            // Whatever another user plants under names a save might pick is never opened.
            SharedLayout::write(name, "старое\r\n");
            for (int i = 0; i < 200; ++i) {
                const QString planted =
                    layout.inFolder(QString(".Список памяток.txt.vermelo-save.%1").arg(i, 6, 10, QChar('0')));
                QVERIFY(QFile::link(target, planted));
                QVERIFY(giveToNobody(planted));
            }
        }
        const struct stat nameBefore = linkInfo(name);
        const struct stat targetBefore = linkInfo(target);

        const ListSaveResult saved = SaveListFile({"новая"}, name);

        QCOMPARE(saved.problem, problem);
        const QByteArray written = ListToBytes({"новая"});
        const struct stat nameAfter = linkInfo(name);
        switch (outcome) {
        case Outcome::Replaced:
            QVERIFY(S_ISREG(nameAfter.st_mode));
            QCOMPARE(nameAfter.st_nlink, nlink_t(1));
            QCOMPARE(SharedLayout::read(name), written);
            QCOMPARE(SharedLayout::read(target), setUp.contains("dangling") ? QByteArray() : original);
            QCOMPARE(QFile::exists(target), !setUp.contains("dangling"));
            break;
        case Outcome::Through:
            QVERIFY(S_ISLNK(nameAfter.st_mode));
            QCOMPARE(SharedLayout::read(target), written);
            break;
        case Outcome::Refused:
            QCOMPARE(nameAfter.st_ino, nameBefore.st_ino);
            QCOMPARE(nameAfter.st_mode, nameBefore.st_mode);
            QCOMPARE(SharedLayout::read(target), original);
            break;
        }
        if (!setUp.contains("dangling") && outcome != Outcome::Through) {
            const struct stat targetAfter = linkInfo(target);
            QCOMPARE(targetAfter.st_ino, targetBefore.st_ino);
            QCOMPARE(targetAfter.st_mtim.tv_nsec, targetBefore.st_mtim.tv_nsec);
        }
        // No temporary file of the save is left behind.
        QStringList temporary;
        for (const QString& entry :
             QDir(layout.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
            if (platform::isSaveFileName(entry))
                temporary.append(entry);
        QCOMPARE(temporary.size(), setUp == "temporary names" ? 200 : 0);
    }

    // Where the folder has the sticky bit, a user may not replace what another user owns there:
    // another user's regular file is written in place, but never through a link, and never a file
    // that also has a name outside.
    void aStickyFolderIsWrittenInPlaceOnlyIntoItsOwnFile_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<ListFileProblem>("problem");
        QTest::addColumn<bool>("writtenInPlace");
        using P = ListFileProblem;
        QTest::newRow("my file, which that user may write") << "file" << P::None << true;
        QTest::newRow("my link to that user's file") << "link" << P::NoPermission << false;
        QTest::newRow("my hard link to a file outside that user may write")
            << "hard link" << P::NoPermission << false;
    }

    void aStickyFolderIsWrittenInPlaceOnlyIntoItsOwnFile()
    {
        QFETCH(QString, setUp);
        QFETCH(ListFileProblem, problem);
        QFETCH(bool, writtenInPlace);
        SharedLayout layout;
        ::chmod(QFile::encodeName(layout.folder()).constData(), 01777);
        const QString name = layout.inFolder("Программа.ini");
        const QString target = layout.inOutside("их настройки.ini");
        const QByteArray original = usersOwnText();
        SharedLayout::write(target, original);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
        if (setUp == "file") {
            SharedLayout::write(name, original);
            QVERIFY(::chmod(QFile::encodeName(name).constData(), 0666) == 0);
        } else if (setUp == "link") {
            QVERIFY(giveToNobody(target));
            QVERIFY(QFile::link(target, name));
        } else {
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
        }
        const struct stat before = linkInfo(name);

        QCOMPARE(saveAsNobody(name, "новая"), problemText(problem));

        const struct stat after = linkInfo(name);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(SharedLayout::read(name), writtenInPlace ? ListToBytes({"новая"}) : original);
        if (setUp != "file")
            QCOMPARE(SharedLayout::read(target), original);
    }

    // The heartbeat writes only into the file this copy wrote last, opened by its own name.
    void theHeartbeatWritesOnlyIntoItsOwnFile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("writtenInPlace");
        QTest::newRow("the file as this copy left it") << "" << true;
        QTest::newRow("moved out, and my link to it put in its place") << "moved out" << false;
        QTest::newRow("moved out, and another user's link to it put in its place") << "their link" << false;
        QTest::newRow("a second name given to it outside") << "hard link" << false;
        QTest::newRow("a FIFO put in its place") << "fifo" << false;
    }

    void theHeartbeatWritesOnlyIntoItsOwnFile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, writtenInPlace);
        SharedLayout layout;
        const QString name = layout.inFolder("Конфигурация.tmp");
        const QString outside = layout.inOutside("мой файл");
        const QStringList beat{"46372.7078299769", "", "", "", "", ""};
        platform::FileStamp stamp;
        QVERIFY(SaveTransientList(beat, name, &stamp));
        QVERIFY(stamp.sameAs(platform::fileStamp(name)));

        if (meanwhile == "moved out" || meanwhile == "their link") {
            QCOMPARE(::rename(QFile::encodeName(name).constData(), QFile::encodeName(outside).constData()),
                     0);
            QVERIFY(QFile::link(outside, name));
            if (meanwhile == "their link")
                QVERIFY(giveToNobody(name));
        } else if (meanwhile == "hard link") {
            QCOMPARE(::link(QFile::encodeName(name).constData(), QFile::encodeName(outside).constData()), 0);
        } else if (meanwhile == "fifo") {
            QVERIFY(QFile::remove(name));
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
        }
        // The stamp of the file as it is now: only the name, and the names the file has, decide.
        if (meanwhile != "fifo")
            stamp = platform::fileStamp(name);
        const QByteArray before = meanwhile == "fifo" ? QByteArray() : SharedLayout::read(name);

        const QStringList next{"46372.7078415394", "", "", "", "", ""};
        QCOMPARE(OverwriteTransientList(next, name, stamp), writtenInPlace);
        if (writtenInPlace) {
            QCOMPARE(SharedLayout::read(name), ListToBytes(next));
            return;
        }
        if (meanwhile == "fifo") {
            QCOMPARE(SaveListFile(next, name).problem, ListFileProblem::NotAFile);
            return;
        }
        QCOMPARE(SharedLayout::read(outside), before);
        if (meanwhile == "moved out")
            return;
        // Refused, the run state is saved the usual way, which leaves the file outside alone too.
        QVERIFY(SaveList(next, name));
        QCOMPARE(SharedLayout::read(outside), before);
        QVERIFY(S_ISREG(linkInfo(name).st_mode));
        QCOMPARE(SharedLayout::read(name), ListToBytes(next));
    }

    // What the program creates takes the user's umask; what it replaces keeps the read and write
    // permissions it had, so a file the group may write stays so whoever saved it last.
    void permissionsFollowTheUmaskAndTheReplacedFile_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // -1: no file yet
        QTest::addColumn<int>("expected");
        QTest::newRow("new, umask 022") << 022 << -1 << 0644;
        QTest::newRow("new, umask 002") << 002 << -1 << 0664;
        QTest::newRow("new, umask 077") << 077 << -1 << 0600;
        QTest::newRow("group-writable, umask 022") << 022 << 0664 << 0664;
        QTest::newRow("private, umask 002") << 002 << 0600 << 0600;
        QTest::newRow("set-user-id and executable") << 022 << 04775 << 0664;
    }

    void permissionsFollowTheUmaskAndTheReplacedFile()
    {
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, expected);
        SharedLayout layout;
        const QString name = layout.inFolder("Список песен.txt");
        if (existing >= 0) {
            SharedLayout::write(name, "старое\r\n");
            QCOMPARE(::chmod(QFile::encodeName(name).constData(), mode_t(existing)), 0);
        }
        const mode_t previous = ::umask(mode_t(umask));
        const bool saved = SaveList({"новое"}, name);
        ::umask(previous);
        QVERIFY(saved);
        QCOMPARE(int(linkInfo(name).st_mode & 07777), expected);
    }

    void theUpdaterIsMadeExecutableOnlyItself()
    {
        SharedLayout layout;
        const QString name = layout.inFolder("netrenew.exe");
        const QString target = layout.inOutside("мой файл");
        SharedLayout::write(target, "#!/bin/sh\n");
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0644), 0);
        QVERIFY(QFile::link(target, name));
        QVERIFY(giveToNobody(name));
        QVERIFY(!platform::makeExecutable(name));
        QCOMPARE(int(linkInfo(target).st_mode & 07777), 0644);

        QVERIFY(QFile::remove(name));
        SharedLayout::write(name, "#!/bin/sh\n");
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0640), 0);
        QVERIFY(platform::makeExecutable(name));
        QCOMPARE(int(linkInfo(name).st_mode & 07777), 0750);
    }

    // The folder itself may be a link: the user chose where the program keeps its files.
    void aFolderThatIsALinkIsWrittenInto()
    {
        SharedLayout layout;
        const QString linkedFolder = layout.inOutside("папка программы");
        QVERIFY(QFile::link(layout.folder(), linkedFolder));
        QVERIFY(SaveList({"новая"}, linkedFolder + "/Список памяток.txt"));
        QCOMPARE(SharedLayout::read(layout.inFolder("Список памяток.txt")), ListToBytes({"новая"}));
        QVERIFY(S_ISLNK(linkInfo(linkedFolder).st_mode));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], saveLineArgument) == 0) {
        const ListSaveResult saved =
            SaveListFile({QString::fromLocal8Bit(argv[3])}, QString::fromLocal8Bit(argv[2]));
        std::fputs(qPrintable(problemText(saved.problem)), stdout);
        return 0;
    }
    TestSharedFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedfile.moc"
