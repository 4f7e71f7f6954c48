// The reminder editor and the scheduler read and set attributes of every reminder line whenever
// the list is sorted or scanned, so the cost per line multiplies with the size of the list.
#include "common/TaggedLine.h"

#include <benchmark/benchmark.h>

namespace {

const QString reminderLine = QStringLiteral("<Памятка имя=\"Совещание\" время_установки=\"45342,5416666667\" "
                                            "дни_недели=\"пн, ср\" время_запуска=\"45342,5416666667\">");

void GetLastAttribute(benchmark::State& state)
{
    const QString tag = QStringLiteral("Памятка");
    const QString name = QStringLiteral("время_запуска");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAttribute(reminderLine, tag, name));
}
BENCHMARK(GetLastAttribute);

void SetLastAttribute(benchmark::State& state)
{
    const QString tag = QStringLiteral("Памятка");
    const QString name = QStringLiteral("время_запуска");
    const QString value = QStringLiteral("45343,5416666667");
    for (auto _ : state)
        benchmark::DoNotOptimize(SetAttribute(reminderLine, tag, name, value));
}
BENCHMARK(SetLastAttribute);

} // namespace

BENCHMARK_MAIN();
