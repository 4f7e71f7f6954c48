#include "reminders/Scheduler.h"

#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"
#include "reminders/ReminderList.h"
#include "shell/RunState.h"

#include <QTime>
#include <exception>

namespace {
const QString SlotTrue = QStringLiteral("true");
const QString SlotFalse = QStringLiteral("false");
constexpr int TickInterval = 50;
constexpr int PausedInterval = 60000;
} // namespace

QString PlaybackTimeText(qint64 ms, qint64 lengthMs)
{
    const qint64 dayMs = 86400000;
    const qint64 inDay = ((ms % dayMs) + dayMs) % dayMs;
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(inDay));
    return time.toString(lengthMs > 60000 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm:ss,zzz"));
}

Scheduler::Scheduler(RunState& runState, SchedulerView& view, MelodyPlayer& melody)
    : runState_(runState), view_(view), melody_(melody)
{
}

int Scheduler::Tick()
{
    try {
        const bool open = view_.BatteryAllowsWork();
        view_.ShowBatteryPause(!open);
        if (!open)
            return PausedInterval;
        work();
    } catch (...) {
        melody_.ClearFile();
        ErrorContext = QStringLiteral("procedure TForm2.Timer1Timer: ") + ErrorContext;
        RecordError();
    }
    return TickInterval;
}

void Scheduler::work()
{
    view_.ShowClock(QStringLiteral("Текущее время:\r\n") + DateTimeText(Now()));
    view_.HideStatusBalloon();

    if (runState_.isWorkingCopy()) {
        view_.ShowDemoNotice(QString());
        const QString state = runState_.readSlot(5);
        if (state != SlotTrue && state != SlotFalse) {
            const int due = firstDue(Now());
            if (due >= 0)
                fire(due);
        }
        const bool hadFile = melody_.HasFile();
        if (hadFile)
            melody_.SuperviseMelody();
        if (!hadFile && state == SlotFalse) {
            runState_.writeSlot(4, QString(), false);
            runState_.writeSlot(5, QString(), true);
            view_.ShowCurrentReminder();
        }
    } else {
        view_.ShowDemoNotice(QStringLiteral("Работает в ДЕМО-режиме!"));
    }

    const QString file = runState_.readSlot(1);
    const qint64 lengthMs = TextToInt(runState_.readSlot(2));
    const qint64 positionMs = TextToInt(runState_.readSlot(3));
    const QString lengthText = PlaybackTimeText(lengthMs, lengthMs);
    const QString positionText = PlaybackTimeText(positionMs, lengthMs);

    if (runState_.readSlot(5) == SlotTrue) {
        const QString melodyText =
            file.isEmpty() ? QString() : QStringLiteral("%1\r\n%2 / %3").arg(file, positionText, lengthText);
        view_.ShowPopup(runState_.readSlot(4), melodyText);
    } else {
        view_.ClosePopup();
    }
    if (!file.isEmpty())
        view_.ShowPlayback(file, positionMs, lengthMs, positionText, lengthText);
}

double Scheduler::firingMoment(int index)
{
    const QString& line = ReminderList.at(index);
    if (moments_.size() <= index)
        moments_.resize(index + 1);
    auto& [cachedLine, moment] = moments_[index];
    if (cachedLine.isNull() || cachedLine != line) {
        cachedLine = line;
        moment = TextToReal(GetAttribute(line, QStringLiteral("Памятка"), QStringLiteral("время_запуска")));
    }
    return moment;
}

int Scheduler::firstDue(TDateTime now)
{
    if (moments_.size() > ReminderList.size())
        moments_.resize(ReminderList.size());
    for (int i = 0; i < ReminderList.size(); ++i) {
        const double x = firingMoment(i);
        if (x > 0 && x < now)
            return i;
    }
    return -1;
}

void Scheduler::fire(int index)
{
    Reminder reminder = ReadReminder(ReminderList.at(index));
    CurrentReminderIndex = index;
    view_.ShowCurrentReminder();
    melody_.StartMelody();
    runState_.writeSlot(4, reminder.name + QStringLiteral(": ") + NumberTextToDateTimeText(reminder.fireTime),
                    false);
    runState_.writeSlot(5, SlotTrue, true);
    reminder.fireTime.clear();
    PutLine(ReminderList, index, ReminderLine(reminder));
    view_.ArmReminders();
}
