#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int ToolBoundMs = 60000;
constexpr double TargetLufs = -16.0;

struct Heard {
    double seconds = 0;
    double lufs = 0;
};

// Runs a tool to its end; its error output, or a failure text in place of it.
bool run(const QString& program, const QStringList& arguments, QString& output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(ToolBoundMs)) {
        process.kill();
        process.waitForFinished(ToolBoundMs);
        output = program + " did not finish: " + arguments.join(u' ');
        return false;
    }
    output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The melody as the program plays it: decoded by GStreamer to stereo (the MIDI file through the
// FluidSynth plugin and the installed sound font), then measured by ffmpeg's EBU R 128 meter.
bool listen(const QString& melody, const QString& rendered, Heard& heard, QString& problem)
{
    if (!run("gst-launch-1.0",
             {"-q", "filesrc", "location=" + melody, "!", "decodebin", "!", "audioconvert", "!",
              "audioresample", "!", "audio/x-raw,format=S16LE,rate=44100,channels=2", "!", "wavenc", "!",
              "filesink", "location=" + rendered},
             problem))
        return false;
    QString report;
    if (!run("ffmpeg", {"-hide_banner", "-nostats", "-i", rendered, "-af", "ebur128", "-f", "null", "-"},
             report)) {
        problem = report;
        return false;
    }
    const auto duration = QRegularExpression(R"(Duration: (\d+):(\d+):(\d+\.\d+))").match(report);
    const auto integrated = QRegularExpression(R"(\n\s+I:\s+(-?\d+\.\d+) LUFS)").match(report);
    if (!duration.hasMatch() || !integrated.hasMatch()) {
        problem = "ffmpeg's report has no duration or loudness:\n" + report;
        return false;
    }
    heard.seconds = duration.captured(1).toDouble() * 3600 + duration.captured(2).toDouble() * 60 +
                    duration.captured(3).toDouble();
    heard.lufs = integrated.captured(1).toDouble();
    return true;
}

} // namespace

// The program's own melodies, as a user away from the desk hears them: each a tune long enough to
// be noticed, and all of them equally loud, so that no reminder is missed for a quiet chime.
class TestDefaultMelodies : public QObject {
    Q_OBJECT

    QTemporaryDir rendered_;

private slots:
    void initTestCase()
    {
        QVERIFY(rendered_.isValid());
        for (const char* tool : {"gst-launch-1.0", "ffmpeg"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QString(tool) + " is needed: scripts/install-deps.sh installs it"));
    }

    void lengthAndLoudnessAsPlayed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("wav") << "Колокольчики.wav";
        QTest::newRow("mp3") << "Утро.mp3";
        QTest::newRow("mid through the sound font") << "Капель.mid";
    }
    void lengthAndLoudnessAsPlayed()
    {
        QFETCH(QString, name);
        const QString melody = VERMELO_SOURCE_DIR "/resources/melodies/" + name;
        QVERIFY2(QFileInfo(melody).isFile(), qPrintable(melody));
        Heard heard;
        QString problem;
        QVERIFY2(listen(melody, rendered_.filePath(name + ".wav"), heard, problem), qPrintable(problem));
        QVERIFY2(heard.seconds >= 10 && heard.seconds <= 20,
                 qPrintable(QString("%1 lasts %2 s").arg(name).arg(heard.seconds)));
        // Within half a unit of the target, so that any two are within one of each other.
        QVERIFY2(qAbs(heard.lufs - TargetLufs) <= 0.5,
                 qPrintable(QString("%1 sounds at %2 LUFS").arg(name).arg(heard.lufs)));
    }
};

QTEST_GUILESS_MAIN(TestDefaultMelodies)
#include "tst_defaultmelodies.moc"
