// "Новый список мелодий" walks a whole music folder and merges what it finds into the list; a large
// collection holds tens of thousands of files. Every figure is files per second.
#include "melodies/MelodyScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 50000;

// 50 artists with 10 albums of 100 files each; most are audio, in mixed letter case.
const QTemporaryDir& musicFolder()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (!made) {
        const char* const extensions[] = {"mp3", "MP3", "wma", "mid", "wav", "jpg", "txt", "Mp3"};
        for (int file = 0; file < FileCount; ++file) {
            const QString album = folder.filePath(
                QStringLiteral("Исполнитель %1/Альбом %2").arg(file / 1000).arg(file / 100 % 10));
            if (file % 100 == 0)
                QDir().mkpath(album);
            QFile(album + QStringLiteral("/%1 Песня.%2")
                              .arg(file % 100, 2, 10, QLatin1Char('0'))
                              .arg(extensions[file % 8]))
                .open(QIODevice::WriteOnly);
        }
        made = true;
    }
    return folder;
}

void ScanMusicFolder(benchmark::State& state)
{
    const QString folder = musicFolder().path();
    for (auto _ : state) {
        QStringList found;
        ProgressThrottle throttle;
        ScanMelodyFolder(folder, found, throttle, {});
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(ScanMusicFolder)->Unit(benchmark::kMillisecond);

// The same folder merged again: every file is found listed, in the order of the list.
void MergeListedFolder(benchmark::State& state)
{
    QStringList found;
    ProgressThrottle throttle;
    ScanMelodyFolder(musicFolder().path(), found, throttle, {});
    for (auto _ : state) {
        QStringList list = found;
        benchmark::DoNotOptimize(MergeMelodies(list, found, throttle, {}));
    }
    state.SetItemsProcessed(state.iterations() * found.size());
}
BENCHMARK(MergeListedFolder)->Unit(benchmark::kMillisecond);

// The same folder reached through a link: no text matches, so every file is looked at and found
// listed as a file, the merge's slowest way.
void MergeFolderListedThroughALink(benchmark::State& state)
{
    QStringList listed;
    ProgressThrottle throttle;
    ScanMelodyFolder(musicFolder().path(), listed, throttle, {});
    const QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("Ссылка"));
    QFile::link(musicFolder().path(), link);
    QStringList found;
    ScanMelodyFolder(link, found, throttle, {});
    for (auto _ : state) {
        QStringList list = listed;
        benchmark::DoNotOptimize(MergeMelodies(list, found, throttle, {}));
    }
    state.SetItemsProcessed(state.iterations() * found.size());
}
BENCHMARK(MergeFolderListedThroughALink)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
