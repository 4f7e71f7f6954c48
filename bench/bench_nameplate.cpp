// What one redraw of the desktop widget's face costs, at scale 1 and 2: while a melody plays the
// strip is redrawn at every scheduler tick, twenty times a second.
#include "ui/NamePlate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
const PlaybackStrip Playing{QStringLiteral("/home/user/Музыка/Утренняя мелодия.mp3"), 65000, 200000,
                            QStringLiteral("00:01:05"), QStringLiteral("00:03:20")};

QImage Surface(qreal ratio)
{
    const QSize size(NamePlate::plateSize().width(),
                     NamePlate::plateSize().height() + NamePlate::stripSize().height());
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void BM_PlaybackStrip(benchmark::State& state)
{
    QImage image = Surface(static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        QPainter painter(&image);
        PaintPlaybackStrip(painter, Playing);
    }
}

void BM_WholeFace(benchmark::State& state)
{
    QImage image = Surface(static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        QPainter painter(&image);
        PaintNamePlate(painter, QStringLiteral("Вермело"));
        PaintPlaybackStrip(painter, Playing);
    }
}
} // namespace

BENCHMARK(BM_PlaybackStrip)->Arg(1)->Arg(2)->ArgName("scale");
BENCHMARK(BM_WholeFace)->Arg(1)->Arg(2)->ArgName("scale");

int main(int argc, char** argv)
{
    // Fonts need the application object; no display is needed to paint into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
