#include "reminders/Scheduler.h"

#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/PortablePath.h"
#include "reminders/ReminderList.h"
#include "shell/RunState.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {
const QString SlotTrue = QStringLiteral("true");
const QString SlotFalse = QStringLiteral("false");
constexpr int TickInterval = 50;

// The run-state file is the program's own: a number there that cannot be read counts as empty and
// goes to the error log once, instead of a message on every tick.
qint64 PlaybackSlot(RunState& runState, int n)
{
    const QString text = runState.readSlot(n);
    bool ok = true;
    const qint64 value = TextToIntQuiet(text, &ok);
    if (!ok)
        NoteInErrorLog(QStringLiteral("Конфигурация.tmp: строка %1 не читается как число").arg(n + 1));
    return ok ? value : 0;
}
} // namespace

QString PlaybackTimeText(qint64 ms, qint64 lengthMs)
{
    const qint64 dayMs = 86400000;
    const qint64 inDay = ((ms % dayMs) + dayMs) % dayMs;
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(inDay));
    return time.toString(lengthMs > 60000 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm:ss,zzz"));
}

Scheduler::Scheduler(RunState& runState, ReminderList& reminders, SchedulerView& view, MelodyPlayer& melody)
    : runState_(runState), reminders_(reminders), view_(view), melody_(melody)
{
}

int Scheduler::Tick()
{
    try {
        const bool open = view_.BatteryAllowsWork();
        view_.ShowBatteryPause(!open);
        if (!open)
            return Paused;
        work();
        return nextInterval();
    } catch (...) {
        melody_.ClearFile();
        RecordError(FailureContext(QStringLiteral("procedure TForm2.Timer1Timer: ")));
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
            const int due = reminders_.due(Now()).first;
            if (due >= 0)
                fire(due);
        }
        const bool hadFile = melody_.HasFile();
        melody_.SuperviseMelody();
        if (!hadFile && state == SlotFalse) {
            runState_.writeSlot(4, QString(), false);
            runState_.writeSlot(5, QString(), true);
            view_.ShowCurrentReminder();
        }
    } else {
        view_.ShowDemoNotice(QStringLiteral("Работает в ДЕМО-режиме!"));
    }

    const QString file = ShownPath(runState_.readSlot(1));
    const qint64 lengthMs = PlaybackSlot(runState_, 2);
    const qint64 positionMs = PlaybackSlot(runState_, 3);
    const QString lengthText = PlaybackTimeText(lengthMs, lengthMs);
    const QString positionText = PlaybackTimeText(positionMs, lengthMs);

    if (runState_.readSlot(5) == SlotTrue) {
        view_.ShowPopup(runState_.readSlot(4), melodyText(file, positionText, lengthText));
    } else {
        view_.ClosePopup();
    }
    view_.ShowPlayback(file, positionMs, lengthMs, positionText, lengthText);
}

int Scheduler::nextInterval()
{
    const QString state = runState_.readSlot(5);
    live_ = state == SlotTrue || state == SlotFalse || melody_.HasFile();
    if (live_ || polling_)
        return TickInterval;
    const TDateTime now = Now();
    qint64 wait = Scheduler::LongestSleep;
    if (view_.ClockShown()) {
        const qint64 msOfDay = std::llround((now - std::floor(now)) * 86400000.0);
        wait = 1000 - msOfDay % 1000;
    }
    if (runState_.isWorkingCopy()) {
        // The look of this tick's scan, unless a firing changed the list since.
        const TDateTime earliest = reminders_.due(now).earliest;
        if (earliest > 0) {
            // A moment already past was not fired by this tick (the announcement of another, or a
            // failure): it is tried again at the usual pace.
            const double ahead = std::ceil((earliest - now) * 86400000.0 - 0.01);
            wait = std::min<qint64>(
                wait, ahead > 0 ? static_cast<qint64>(std::min<double>(ahead, Scheduler::LongestSleep)) + 1
                                : TickInterval);
        }
    }
    return static_cast<int>(std::clamp<qint64>(wait, 1, Scheduler::LongestSleep));
}

QString Scheduler::melodyText(const QString& file, const QString& positionText,
                              const QString& lengthText) const
{
    if (!file.isEmpty())
        return QStringLiteral("%1\r\n%2 / %3").arg(file, positionText, lengthText);
    // Only the copy that looked for the melody knows that it was missing.
    return runState_.isWorkingCopy() ? melody_.MissingMelodyText() : QString();
}

void Scheduler::fire(int index)
{
    Reminder reminder = ReadReminder(reminders_.lines().at(index));
    reminders_.setCurrentIndex(index);
    view_.ShowCurrentReminder();
    const QString melody = melody_.ChooseMelody();
    const QString announcement =
        reminder.name + QStringLiteral(": ") + NumberTextToDateTimeText(reminder.fireTime);
    runState_.writeSlot(4, announcement, false);
    runState_.writeSlot(5, SlotTrue, true);
    // The user sees the reminder first: building the media player and saving a long list take
    // their time once the pop-up is up. The list is still saved after the announcement, so that a
    // copy killed in between announces this reminder again rather than never.
    const QString nothingYet = PlaybackTimeText(0, 0);
    view_.ShowPopup(announcement, melodyText(melody, nothingYet, nothingYet));
    reminder.fireTime.clear();
    PutLine(reminders_.lines(), index, ReminderLine(reminder));
    view_.ArmReminders();
    melody_.StartMelody();
}
