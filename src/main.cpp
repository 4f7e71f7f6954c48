#include "common/ProgramIdentity.h"
#include "desktop/Unit1.h"
#include "platform/TerminationSignals.h"
#include "reminders/Unit2.h"
#include "reminders/Unit3.h"
#include "shell/RunState.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vermelo"));
    QApplication::setApplicationDisplayName(ProgramTitle());
    InitialiseProgram();

    // A desktop session ends its programs with a signal: leave the way closing the widget does,
    // also while the start-up question is still open.
    static bool endRequested = false;
    platform::onTerminationRequest([] {
        endRequested = true;
        TForm2::BitBtn5Click();
    });

    // Working copy or mirror is settled before any window exists.
    Konfiguratsiya =
        new RunState([](QObject*) { TForm2::BitBtn5Click(); }, application.arguments().mid(1));
    if (!Konfiguratsiya->confirmStay() || endRequested) {
        TForm1::FormCloseQuery();
        FinaliseProgram();
        return 0;
    }

    Form1 = new TForm1;
    Form1->show();
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form3->SetMelody(&Form2->Melody());
    Started = true;

    const int exitCode = QApplication::exec();

    TForm1::FormCloseQuery();
    delete Form3;
    delete Form2;
    delete Form1;
    FinaliseProgram();
    return exitCode;
}
