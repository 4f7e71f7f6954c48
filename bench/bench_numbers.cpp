// The number readers run for every field of every line whenever the lists are reloaded
// (every 1.5 s), so their cost per call multiplies with the size of the user's lists.
#include "common/NumbersAndDates.h"

#include <benchmark/benchmark.h>

namespace {

void TextToRealStoredMoment(benchmark::State& state)
{
    const QString text = QStringLiteral("45342,5416666667");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToReal(text));
}
BENCHMARK(TextToRealStoredMoment);

void TextToRealStrayCharacters(benchmark::State& state)
{
    const QString text = QStringLiteral(" 12 345.6 р. e-2");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToReal(text));
}
BENCHMARK(TextToRealStrayCharacters);

void TryParseDateTimeFull(benchmark::State& state)
{
    const QString text = QStringLiteral("20.02.2024 13:00:00");
    for (auto _ : state) {
        TDateTime value = 0;
        benchmark::DoNotOptimize(TryParseDateTime(text, value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(TryParseDateTimeFull);

void TryParseDateTimeBlankTime(benchmark::State& state)
{
    const QString text = QStringLiteral("20.02.2024   :  :  ");
    for (auto _ : state) {
        TDateTime value = 0;
        benchmark::DoNotOptimize(TryParseDateTime(text, value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(TryParseDateTimeBlankTime);

} // namespace

BENCHMARK_MAIN();
