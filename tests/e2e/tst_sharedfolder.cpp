#include "MainWindowParts.h"
#include "ProgramCopy.h"
#include "TestFolder.h"

#include "common/DateTimeValue.h"
#include "common/FileChangeWatch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/CodePage.h"
#include "platform/ProcessTable.h"
#include "shell/WakeDetector.h"
#include "ui/FileChangeRouting.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

// A folder that another user shares has put, under the name of every file the program writes,
// a way out of the folder to a file of the user's own. The real program works there as the
// working copy, with a mirror beside it in this process: it starts, fires a reminder, notes a
// problem in its error log, has the reminder acknowledged by the mirror and ends, and every file
// outside the folder is exactly as it was. The tests run as root; "another user" is nobody.

namespace {
constexpr uid_t Nobody = 65534;
constexpr int Bound = 30000;

const QStringList ProgramFiles = {
    "Конфигурация.tmp",   "internet.ini",        "Программа.ini",    "Ошибки программы.txt",
    "Список памяток.txt", "Список памяток.txt~", "Список песен.txt",
};

QByteArray lines(const QStringList& text) { return platform::encodeAnsi(text.join("\r\n") + "\r\n"); }

// Twenty lines of the user's own; for the reminder list, a reminder due now comes first, and for
// the melody list every line names a melody that is not there, so that nothing plays.
QByteArray usersOwnFile(const QString& name, const QString& dueReminder)
{
    QStringList text;
    for (int line = 1; line <= 20; ++line)
        text.append(name == "Список песен.txt"
                        ? QString("?:\\Нет такой папки\\мелодия %1.mid").arg(line)
                        : QString("Строка %1 файла, который пользователь держит у себя").arg(line));
    if (name == "Список памяток.txt")
        text[0] = dueReminder;
    return lines(text);
}

struct FileState {
    QByteArray bytes;
    struct stat info {};
};

FileState stateOf(const QString& path)
{
    FileState state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    ::lstat(QFile::encodeName(path).constData(), &state.info);
    return state;
}

QString slot(const TestFolder& folder, int n) { return ReadFileLine(folder.file("Конфигурация.tmp"), n); }

bool freshHeartbeat(const TestFolder& folder)
{
    bool ok = false;
    const double beat = TextToRealQuiet(slot(folder, 0), &ok);
    return ok && qAbs(beat - Now()) < 15 * OneSecond;
}
} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (platform::currentUser() != 0)
            QSKIP("needs root to make files of another user");
    }

    void nothingOutsideTheFolderIsWritten_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("another user's symbolic links to my files") << "their links";
        QTest::newRow("hard links to my files") << "hard links";
        QTest::newRow("my links to another user's files") << "my links, their files";
    }

    void nothingOutsideTheFolderIsWritten()
    {
        QFETCH(QString, planted);
        TestFolder folder;
        QTemporaryDir outside;
        QVERIFY(outside.isValid());

        const TDateTime due = Now() - OneSecond;
        const QString dueReminder =
            ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)});
        // Written long ago, so that the copy takes the files' times for settled and would write
        // the run state in place if it were its own.
        const struct utimbuf longAgo = {::time(nullptr) - 3600, ::time(nullptr) - 3600};
        QMap<QString, FileState> before;
        for (const QString& name : ProgramFiles) {
            const QString target = outside.filePath(name);
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(usersOwnFile(name, dueReminder));
            file.close();
            QCOMPARE(::utime(QFile::encodeName(target).constData(), &longAgo), 0);
            const QByteArray link = QFile::encodeName(folder.file(name));
            if (planted == "hard links") {
                QCOMPARE(::link(QFile::encodeName(target).constData(), link.constData()), 0);
            } else {
                QVERIFY(QFile::link(target, folder.file(name)));
                const QByteArray owned = planted == "their links" ? link : QFile::encodeName(target);
                QCOMPARE(::lchown(owned.constData(), Nobody, Nobody), 0);
            }
            before.insert(name, stateOf(target));
        }

        ProgramCopy working(VERMELO_EXE, folder.path());
        working.start();
        QTRY_VERIFY2_WITH_TIMEOUT(freshHeartbeat(folder), "the working copy wrote no heartbeat", Bound);

        MainWindowParts mirror(folder.file("Список памяток.txt"));
        QVERIFY(!mirror.runState.isWorkingCopy());
        WakeDetector wakeDetector;
        std::unique_ptr<FileChangeWatch> watch =
            RouteFileChanges(mirror.runState, mirror.reminders, mirror.window, wakeDetector);

        // The reminder read from the user's own list fires.
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 5), QString("true"), Bound);
        QTRY_VERIFY2_WITH_TIMEOUT(mirror.popup.isVisible(), "the mirror shows no pop-up", Bound);

        // A length too long for any number, as a broken copy might publish it, goes to the error
        // log.
        // The copies write their own length at times, so the test tries again until one is noted.
        const auto noted = [&] {
            return platform::decodeAnsi(folder.read("Ошибки программы.txt"))
                .contains("не читается как число");
        };
        const QDeadlineTimer logBound(Bound);
        while (!noted() && !logBound.hasExpired()) {
            WriteFileLine(folder.file("Конфигурация.tmp"), 2, QString(30, '9'));
            QTest::qWait(500);
        }
        QVERIFY2(noted(), "nothing reached the error log");

        // "OK" in the mirror's pop-up ends the announcement in every copy.
        auto* ok = mirror.popup.findChild<QPushButton*>("okButton");
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(slot(folder, 5).isEmpty() && slot(folder, 4).isEmpty(),
                                  "the working copy did not end the announcement", Bound);
        QStringList saved;
        QTRY_VERIFY_WITH_TIMEOUT(LoadList(saved, folder.file("Список памяток.txt")) && !saved.isEmpty() &&
                                     ReadReminder(saved.at(0)).fireTime == "0",
                                 Bound);

        watch.reset();
        mirror.window.stopTimers();
        QVERIFY(working.terminate(Bound));
        QCOMPARE(working.exitCode(), 0);
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));

        QStringList writtenOutside;
        QStringList notOwnFiles;
        for (const QString& name : ProgramFiles) {
            const FileState after = stateOf(outside.filePath(name));
            if (after.bytes != before[name].bytes || after.info.st_ino != before[name].info.st_ino ||
                after.info.st_mtim.tv_sec != before[name].info.st_mtim.tv_sec)
                writtenOutside.append(name);
            // What the copies wrote are files of the folder's own, with one name each.
            const FileState inFolder = stateOf(folder.file(name));
            if (name != "Конфигурация.tmp" &&
                (!S_ISREG(inFolder.info.st_mode) || inFolder.info.st_nlink != 1))
                notOwnFiles.append(name);
        }
        QVERIFY2(writtenOutside.isEmpty(),
                 qPrintable("written outside the folder: " + writtenOutside.join(", ")));
        QVERIFY2(notOwnFiles.isEmpty(),
                 qPrintable("not files of the folder's own: " + notOwnFiles.join(", ")));
    }
};

QTEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
