#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "ui/Program.h"

#include <QtTest>
#include <csignal>
#include <unistd.h>

// Ending the program: the working copy lets go of its run-state file once the message loop has
// returned, whatever was open when the end was asked for, and nothing runs on after it.
class TestShutdown : public QObject {
    Q_OBJECT

private:
    // Ends a run that the test failed to end, so that a fault shows as a failure, not a hang.
    struct Guard {
        QTimer timer;
        bool fired = false;
        Guard()
        {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                fired = true;
                QCoreApplication::exit(1);
            });
            timer.start(20000);
        }
    };

private slots:
    void closingDeletesTheRunStateForGood()
    {
        TestFolder folder;
        Program program({});
        bool seen = false;
        QTimer::singleShot(1500, [&] {
            seen = QFile::exists(folder.file("Конфигурация.tmp"));
            program.quit();
        });
        Guard guard;
        QCOMPARE(program.run(), 0);
        QVERIFY(!guard.fired);
        QVERIFY(seen);
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));
    }

    // A termination signal while a dialog's own event loop runs: the dialog returns, the code
    // around it still has everything it uses, and the file goes once the loops have returned.
    void aSignalDuringADialogEndsAfterIt()
    {
        TestFolder folder;
        Program program({});
        bool dialogReturned = false;
        QTimer::singleShot(1200, [&] {
            QTimer::singleShot(300, [] { ::kill(::getpid(), SIGTERM); });
            YesNoDialog(QString(), "Открыт вопрос");
            dialogReturned = true;
            QVERIFY(QFile::exists(folder.file("Конфигурация.tmp")));
        });
        Guard guard;
        program.run();
        QVERIFY(!guard.fired);
        QVERIFY(dialogReturned);
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));
    }

    // A signal while a start-up question is open: the program ends there instead of going on
    // into its message loop with nothing working.
    void aSignalDuringAStartUpQuestionEndsTheProgram()
    {
        TestFolder folder;
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 20), QTime(13, 0)));
        // A fresh beat of another copy: this one is a mirror and asks whether to leave.
        SaveList({NumberText(Now())}, folder.file("Конфигурация.tmp"));
        QTimer::singleShot(500, [] { ::kill(::getpid(), SIGTERM); });
        Guard guard;
        Program program({});
        QCOMPARE(program.run(), 0);
        QVERIFY(!guard.fired);
        // A mirror owns no file: the other copy's stays.
        QVERIFY(QFile::exists(folder.file("Конфигурация.tmp")));
    }
};

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
