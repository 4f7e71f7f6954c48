#include "TestFolder.h"

#include "desktop/Unit1.h"
#include "reminders/Unit2.h"
#include "reminders/Unit3.h"
#include "shell/RunState.h"
#include "shell/StartUp.h"

#include <QtTest>

// Ending the program: the working copy lets go of its run-state file, and a tick still due in the
// same turn of the event loop neither touches the freed run state nor writes the file again.
class TestShutdown : public QObject {
    Q_OBJECT

private slots:
    void closingDeletesTheRunStateForGood()
    {
        TestFolder folder;
        InitialiseProgram();
        Konfiguratsiya = new RunState(nullptr, {});
        QVERIFY(Konfiguratsiya->isWorkingCopy());
        Form1 = new TForm1;
        Form2 = new TForm2;
        Form3 = new TForm3;
        Started = true;
        Form2->Timer1Timer();
        QVERIFY(QFile::exists(folder.file("Конфигурация.tmp")));

        TForm2::BitBtn5Click();
        QVERIFY(!Konfiguratsiya);
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));
        Form2->Timer1Timer();
        Form3->BitBtn1Click();
        TForm1::FormCloseQuery();
        QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));

        delete Form3;
        delete Form2;
        delete Form1;
        Started = false;
        FinaliseProgram();
    }
};

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
