// Every list file is read and written whole: the reminder list at every change and every 1.5 s,
// the run-state file at every slot read (about 100 times a second). The cost grows with the lines.
#include "common/ListFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every line has the same shape and differs only in its number, so the file grows about linearly
// with count; reserving first avoids regrowing the list while appending.
QStringList reminderLines(qsizetype count)
{
    QStringList list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        list.append(QStringLiteral("<Памятка имя=\"Совещание %1\" время_установки=\"45342,5416666667\" "
                                   "дни_недели=\"пн, ср\" время_запуска=\"45342,5416666667\">")
                        .arg(i));
    return list;
}

// Six lines, so slot 5 is the last one, "true" here, which the slot benchmarks below read and
// rewrite.
QStringList runStateLines()
{
    return {QStringLiteral("45342,5416666667"),
            QStringLiteral("0"),
            QStringLiteral("183000"),
            QStringLiteral("12000"),
            QStringLiteral("Совещание 20.02.2024 13:00:00"),
            QStringLiteral("true")};
}

void SaveReminderList(benchmark::State& state)
{
    // The folder and its file are removed when this goes out of scope at the end of the benchmark,
    // so sizes do not see each other's files.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Список памяток.txt"));
    // The lines are built before the loop, so only SaveList is timed.
    const QStringList list = reminderLines(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveList(list, path));
    // Counting lines rather than saves makes the sizes comparable: 500 iterations at 1,000 lines
    // report 500,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Three sizes a hundredfold apart show whether the cost grows in proportion to the line count.
BENCHMARK(SaveReminderList)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void LoadReminderList(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Список памяток.txt"));
    // The file is written once; every iteration loads the same content.
    SaveList(reminderLines(state.range(0)), path);
    QStringList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadList(list, path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadReminderList)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void LoadRunStateFile(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Конфигурация.tmp"));
    // No size argument: the run-state file always has these six lines.
    SaveList(runStateLines(), path);
    QStringList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadList(list, path));
}
BENCHMARK(LoadRunStateFile)->Unit(benchmark::kMicrosecond);

void ReadRunStateSlot(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Конфигурация.tmp"));
    SaveList(runStateLines(), path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileLine(path, 5));
}
BENCHMARK(ReadRunStateSlot)->Unit(benchmark::kMicrosecond);

void WriteRunStateSlot(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Конфигурация.tmp"));
    SaveList(runStateLines(), path);
    for (auto _ : state)
        WriteFileLine(path, 5, QStringLiteral("false"));
}
BENCHMARK(WriteRunStateSlot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
