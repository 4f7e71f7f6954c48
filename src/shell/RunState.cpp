#include "shell/RunState.h"

#include "common/DateTimeValue.h"
#include "common/Dialogs.h"
#include "common/Launch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"

#include <QCoreApplication>
#include <QFile>

RunState* Konfiguratsiya = nullptr;

namespace {
constexpr TDateTime HeartbeatLimit = 15 * OneSecond;
}

RunState::RunState(ExitEvent endExit, const QStringList& arguments)
    : path_(ProgramFile(QStringLiteral("Конфигурация.tmp"))), onLost_(std::move(endExit))
{
    working_ = RunningCopies() <= 1;
    if (working_) {
        if (QFile::exists(path_)) {
            LoadList(slots_, path_);
            const double heartbeat = TextToReal(GetLine(slots_, 0));
            working_ = Now() > heartbeat + HeartbeatLimit;
        } else {
            QFile created(path_);
            created.open(QIODevice::WriteOnly);
        }
    }
    if (!working_)
        for (const QString& argument : arguments)
            working_ = argument.toLower().contains(QLatin1String("rabota"));
    if (!working_)
        LoadList(slots_, path_);

    heartbeatTimer_.setInterval(1000);
    connect(&heartbeatTimer_, &QTimer::timeout, this, &RunState::Heartbeat);
    heartbeatTimer_.start();
}

RunState::~RunState()
{
    heartbeatTimer_.stop();
    if (working_)
        QFile::remove(path_);
}

bool RunState::confirmStay()
{
    if (working_)
        return true;
    const QString question =
        QStringLiteral("Программа \"%1\" уже используется другим пользователем (или запущена "
                       "ранее).\r\nВыйти сейчас из этой программы?")
            .arg(ProgramTitle());
    return YesNoDialog(QString(), question) != 1;
}

QString RunState::readSlot(int n)
{
    LoadList(slots_, path_);
    return GetLine(slots_, n);
}

void RunState::writeSlot(int n, const QString& s, bool save)
{
    PutLine(slots_, n, s);
    if (save)
        SaveList(slots_, path_);
}

void RunState::Heartbeat()
{
    if (!working_)
        return;
    if (QFile::exists(path_)) {
        if (QCoreApplication::closingDown())
            return;
        // The beat changes slot 0 only, so it starts from the file as it is now: another copy's
        // "false" in slot 5, written since our last read, must not be saved over.
        LoadList(slots_, path_);
        writeSlot(0, NumberText(Now()), true);
        return;
    }

    heartbeatTimer_.stop();
    working_ = false;
    const quint8 answer =
        YesNoDialog(ProgramTitle(), QStringLiteral("Пользователь вышел из программы \"%1\".\r\n"
                                                   "Хотите выйти из программы?\r\nНажмите "
                                                   "\"Да\", чтобы выйти из нее. \"Нет\" - "
                                                   "перезагрузить программу.")
                                        .arg(ProgramTitle()));
    if (onLost_)
        onLost_(nullptr);
    else
        QCoreApplication::exit(0);
    if (answer == 2)
        LaunchProgram(ProgramExeName(true), {QStringLiteral("/rabota")});
}
