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

// A field of a million characters (a damaged or hostile file) costs time in proportion to its
// length, not its square: the run-state slots are read on every tick.
const QString& millionCharacterField()
{
    static const QString text = QString(500000, u'x') + QStringLiteral("42") + QString(499998, u',');
    return text;
}

void TextToIntMillionCharacters(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToInt(millionCharacterField()));
}
BENCHMARK(TextToIntMillionCharacters)->Unit(benchmark::kMillisecond);

void TextToRealMillionCharacters(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToReal(millionCharacterField()));
}
BENCHMARK(TextToRealMillionCharacters)->Unit(benchmark::kMillisecond);

// A million digits is past what a field may hold: read quietly, it is refused after one pass.
void TextToRealQuietMillionDigits(benchmark::State& state)
{
    const QString text(1000000, u'7');
    for (auto _ : state) {
        bool ok = true;
        benchmark::DoNotOptimize(TextToRealQuiet(text, &ok));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(TextToRealQuietMillionDigits)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
