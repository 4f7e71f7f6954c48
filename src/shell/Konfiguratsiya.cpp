/*
 * Decides at start whether this process is the working copy, and shares a file of slot lines with
 * the other copies. The working copy writes the current time into slot 0 of that file once a
 * second. At start a copy takes the working role when RunningCopies() is at most 1 and the file is
 * missing or its beat is older than 15 seconds; the arguments can also decide it. Read reloads the
 * file on each call, while Write changes the list in memory and saves only when asked. When the
 * working copy finds the file gone, it stops beating, asks the user, exits and may relaunch
 * itself.
 */
#include "shell/Konfiguratsiya.h"

#include "common/DateTimeValue.h"
#include "common/Dialogs.h"
#include "common/Launch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"

#include <QCoreApplication>
#include <QFile>

TKonfiguratsiya* Konfiguratsiya = nullptr;

namespace {
// At one beat a second, this limit allows for fifteen missed beats.
constexpr TDateTime HeartbeatLimit = 15 * OneSecond;
}

TKonfiguratsiya::TKonfiguratsiya(ExitEvent endExit, const QStringList& arguments)
    : f(ProgramFile(QStringLiteral("Конфигурация.tmp"))), OnExit(std::move(endExit))
{
    ARabota = RunningCopies() <= 1;
    if (ARabota) {
        if (QFile::exists(f)) {
            LoadList(sl, f);
            const double heartbeat = TextToReal(GetLine(sl, 0));
            // A beat newer than 15 seconds means another working copy is still running: a beat 10
            // seconds old makes this copy a non-working one.
            ARabota = Now() > heartbeat + HeartbeatLimit;
        } else {
            // An empty file is created so that later beats have a file to write to.
            QFile created(f);
            created.open(QIODevice::WriteOnly);
        }
    }
    if (!ARabota)
        for (const QString& argument : arguments)
            ARabota = argument.toLower().contains(QLatin1String("rabota"));
    // Non-working copies load the shared slots at once.
    if (!ARabota)
        LoadList(sl, f);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TKonfiguratsiya::Heartbeat);
    Timer1.start();
}

TKonfiguratsiya::~TKonfiguratsiya()
{
    Timer1.stop();
    // Only the working copy removes the file, so that a later start can take the working role at
    // once.
    if (ARabota)
        QFile::remove(f);
}

bool TKonfiguratsiya::RabotaSMS()
{
    if (ARabota)
        return true;
    const QString question =
        QStringLiteral("Программа \"%1\" уже используется другим пользователем (или запущена "
                       "ранее).\r\nВыйти сейчас из этой программы?")
            .arg(ProgramTitle());
    // The result is true unless the user gives answer 1, leave, to the question.
    return YesNoDialog(QString(), question) != 1;
}

QString TKonfiguratsiya::Read(int n)
{
    LoadList(sl, f);
    return GetLine(sl, n);
}

void TKonfiguratsiya::Write(int n, const QString& s, bool save)
{
    PutLine(sl, n, s);
    if (save)
        SaveList(sl, f);
}

void TKonfiguratsiya::Heartbeat()
{
    // Only the working copy beats.
    if (!ARabota)
        return;
    if (QFile::exists(f)) {
        // No beat is written once the application is closing down.
        if (QCoreApplication::closingDown())
            return;
        // The beat changes slot 0 only, so it starts from the file as it is now: another copy's
        // "false" in slot 5, written since our last read, must not be saved over.
        LoadList(sl, f);
        Write(0, NumberText(Now()), true);
        return;
    }

    // The timer is stopped and the role dropped before the dialog, whose event loop would
    // otherwise run this again; the destructor then leaves the file alone.
    Timer1.stop();
    ARabota = false;
    const quint8 answer =
        YesNoDialog(ProgramTitle(), QStringLiteral("Пользователь вышел из программы \"%1\".\r\n"
                                                   "Хотите выйти из программы?\r\nНажмите "
                                                   "\"Да\", чтобы выйти из нее. \"Нет\" - "
                                                   "перезагрузить программу.")
                                        .arg(ProgramTitle()));
    if (OnExit)
        OnExit(nullptr);
    else
        QCoreApplication::exit(0);
    // Answer 2, "No" in the question, starts the program again with "/rabota", which makes the new
    // copy take the working role.
    if (answer == 2)
        LaunchProgram(ProgramExeName(true), {QStringLiteral("/rabota")});
}
