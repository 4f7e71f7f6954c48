// What the scheduler costs as the reminder list grows: arming (the re-arming without the save) and
// one idle tick (the scan plus the run-state reads), at 10, 1,000 and 100,000 reminders.
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "melodies/SilentPlayer.h"
#include "reminders/ReminderList.h"
#include "reminders/Scheduler.h"
#include "shell/RunState.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Moments lie at least a day ahead of now, and the offset repeats every 500 reminders: index 501
// gets now + 1 + 1/1440, the same as index 1.
QStringList MakeReminders(int count, TDateTime now)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TDateTime ahead = now + 1 + (i % 500) / 1440.0;
        // The set time steps through (i % 1440) / 1440, so index 1441 has the same set time as
        // index 1.
        list.append(ReminderLine({QStringLiteral("Памятка номер %1").arg(i), NumberText((i % 1440) / 1440.0),
                                  QStringLiteral("пн, ср, пт"), NumberText(ahead)}));
    }
    return list;
}

// The battery always allows work and every display call does nothing, so a tick measures only the
// scheduler's own work; the clock text goes to DoNotOptimize so building it is not dropped.
class IdleView : public SchedulerView {
public:
    bool BatteryAllowsWork() override { return true; }
    void ShowBatteryPause(bool) override {}
    void ShowClock(const QString& text) override { benchmark::DoNotOptimize(text); }
    void HideStatusBalloon() override {}
    void ShowDemoNotice(const QString&) override {}
    void ShowCurrentReminder() override {}
    void ArmReminders() override {}
    void ShowPopup(const QString&, const QString&) override {}
    void ClosePopup() override {}
    void ShowPlayback(const QString&, qint64, qint64, const QString&, const QString&) override {}
};

void BM_ArmReminders(benchmark::State& state)
{
    const TDateTime now = Now();
    const QStringList reminders = MakeReminders(static_cast<int>(state.range(0)), now);
    for (auto _ : state) {
        // Copying and blanking half the list is left out of the timing; a fresh copy each time
        // gives every ArmReminders call the same input.
        state.PauseTiming();
        QStringList list = reminders;
        // Half of them lose their moment, as after a firing or an edit.
        for (int i = 0; i < list.size(); i += 2)
            list[i] = ReminderLine(
                {QStringLiteral("x"), NumberText(0.375), QStringLiteral("пн, вт"), QStringLiteral("0")});
        state.ResumeTiming();
        ArmReminders(list, now);
        benchmark::DoNotOptimize(list);
    }
    // Reported as reminders armed per second, comparable across the three sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IdleTick(benchmark::State& state)
{
    QTemporaryDir dir;
    // The trailing slash is part of the folder text given; the run-state file goes into the
    // temporary folder.
    OverrideProgramFolder(dir.path() + QLatin1Char('/'));
    RunState runState(nullptr, {});
    // The tick starts from an existing run-state file with slot 5 empty.
    runState.writeSlot(5, QString(), true);
    ReminderList reminders(dir.filePath(QStringLiteral("Список памяток.txt")));
    // The list is filled in memory through lines(), not from the file.
    reminders.lines() = MakeReminders(static_cast<int>(state.range(0)), Now());
    IdleView view;
    SilentPlayer melody;
    // The parts are declared before the scheduler, so they are destroyed after it.
    Scheduler scheduler(runState, reminders, view, melody);
    for (auto _ : state)
        benchmark::DoNotOptimize(scheduler.Tick());
    // Paired with the override at the start, before the temporary folder is removed.
    OverrideProgramFolder(QString());
}
} // namespace

BENCHMARK(BM_ArmReminders)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTick)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Created before any benchmark runs, so the Qt objects the tick builds have an application
    // object.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
