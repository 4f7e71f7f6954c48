/*
 * Tests that platform::AudioSinkClock stops GStreamer pipelines from staying pinned to a fixed
 * clock, but only while it exists. PipelineWatch installs an emission hook on every bin's
 * element-added signal and keeps a reference to each top-level pipeline it sees, which lets the
 * test inspect the pipelines Qt's player builds internally. One test pins pipelines by hand
 * before, during and after an AudioSinkClock's lifetime. The other plays a generated WAV through
 * platform::createMediaPlayer and checks that no watched pipeline keeps the fixed-clock flag.
 */
#include "platform/AudioSinkClock.h"
#include "platform/MediaPlayer.h"

#include <QDataStream>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <gst/gst.h>

namespace {

// Upper bound on the wait for playback to start or to end.
constexpr int PlayBoundMs = 15000;

// Every top-level pipeline that gets an element while it is installed, kept alive to be looked at.
class PipelineWatch {
public:
    PipelineWatch()
    {
        // The hook runs for element-added on any bin, in whichever thread adds the element.
        hook_ = g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0,
                                           &PipelineWatch::added, this, nullptr);
    }
    ~PipelineWatch()
    {
        g_signal_remove_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), hook_);
        // Drops the one reference that added took for each pipeline.
        for (GstElement* pipeline : std::as_const(pipelines_))
            gst_object_unref(pipeline);
    }

    QList<GstElement*> pipelines()
    {
        // Returns a copy made under the lock, because hooks may still append from other threads.
        QMutexLocker lock(&mutex_);
        return pipelines_;
    }

private:
    static gboolean added(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PipelineWatch*>(data);
        // values[0] holds the emitting instance, the bin that received the element.
        auto* bin = static_cast<GstElement*>(g_value_get_object(&values[0]));
        // Only pipelines without a parent are kept, so nested bins are skipped.
        if (GST_IS_PIPELINE(bin) && GST_OBJECT_PARENT(bin) == nullptr) {
            QMutexLocker lock(&watch->mutex_);
            // element-added fires for every element, and the contains check keeps the pipeline to
            // a single reference.
            if (!watch->pipelines_.contains(bin))
                watch->pipelines_.append(static_cast<GstElement*>(gst_object_ref(bin)));
        }
        // Returning TRUE keeps the hook installed; FALSE would remove it after this emission.
        return TRUE;
    }

    gulong hook_ = 0;
    QMutex mutex_;
    QList<GstElement*> pipelines_;
};

bool clockIsFixed(GstElement* pipeline)
{
    // gst_pipeline_use_clock sets this flag, and it stays set while the pipeline keeps the clock
    // it was given.
    return GST_OBJECT_FLAG_IS_SET(pipeline, GST_PIPELINE_FLAG_FIXED_CLOCK);
}

// A pipeline pinned to the system clock, as Qt builds its player's, that then gets an element.
GstElement* pinnedPipelineWithAnElement()
{
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstClock* system = gst_system_clock_obtain();
    // The pipeline takes its own reference to the clock, so ours is dropped on the next line.
    gst_pipeline_use_clock(GST_PIPELINE(pipeline), system);
    gst_object_unref(system);
    // Adding an element emits element-added; the tests read the flag only after this step.
    gst_bin_add(GST_BIN(pipeline), gst_element_factory_make("identity", nullptr));
    return pipeline;
}

// One second of a quiet 16-bit mono tone.
QByteArray toneWave()
{
    // 22050 samples at 22050 Hz make one second. An amplitude of 2000 out of 32767 keeps the 440
    // Hz tone quiet.
    const quint32 rate = 22050;
    const double pi = std::acos(-1.0);
    QByteArray samples;
    QDataStream data(&samples, QIODevice::WriteOnly);
    data.setByteOrder(QDataStream::LittleEndian);
    for (quint32 n = 0; n < rate; ++n)
        data << qint16(2000 * std::sin(2 * pi * 440 * n / rate));
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the samples, here 36
    // + 44100.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    // A 16-byte fmt chunk: PCM (1), one channel, the rate, 22050 × 2 = 44100 bytes per second,
    // block align 2 and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    return file + samples;
}

} // namespace

// Melodies are paced by the sound card, not pulled to the system clock with audible clicks.
class TestAudioSinkClock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(gst_init_check(nullptr, nullptr, nullptr)); }

    void aPinnedClockGivesWayOnlyWhileItLives()
    {
        GstElement* before = pinnedPipelineWithAnElement();
        QVERIFY(clockIsFixed(before));
        {
            platform::AudioSinkClock sinkClock;
            GstElement* during = pinnedPipelineWithAnElement();
            // Only while sinkClock exists does a newly pinned pipeline lose the flag.
            QVERIFY(!clockIsFixed(during));
            gst_object_unref(during);
        }
        GstElement* after = pinnedPipelineWithAnElement();
        // After sinkClock is destroyed, pinning holds again.
        QVERIFY(clockIsFixed(after));
        gst_object_unref(before);
        gst_object_unref(after);
    }

    // Qt's own player, as the program plays a melody: its pipeline is no longer pinned once the
    // melody plays.
    void thePlayersPipelineChoosesItsClock()
    {
        QTemporaryDir media;
        QVERIFY(media.isValid());
        QFile tone(media.filePath("tone.wav"));
        QVERIFY(tone.open(QIODevice::WriteOnly) && tone.write(toneWave()) > 0);
        tone.close();

        PipelineWatch watch;
        const std::unique_ptr<platform::MediaPlayer> player = platform::createMediaPlayer();
        player->open(tone.fileName());
        player->play();
        // Either a position past zero or the end of the one-second tone shows that the pipeline
        // reached playback.
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0 || player->ended(), PlayBoundMs);
        QVERIFY(!player->failed());
        const QList<GstElement*> pipelines = watch.pipelines();
        QVERIFY(!pipelines.isEmpty());
        // Every pipeline seen during playback must be free of the flag, and the failure message
        // names the one that is not.
        for (GstElement* pipeline : pipelines)
            QVERIFY2(!clockIsFixed(pipeline), GST_ELEMENT_NAME(pipeline));
        player->close();
    }
};

QTEST_MAIN(TestAudioSinkClock)
#include "tst_audiosinkclock.moc"
