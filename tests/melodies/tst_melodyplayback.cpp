/*
 * Plays reminder melodies through MelodyPlayback, with the platform media player or with test
 * players handed in as a factory, and checks slots 1 to 3 of the run-state file "Конфигурация.tmp"
 * and what reaches the window. initTestCase renders a short tone into many formats with
 * gst-launch-1.0, writes a small MIDI file, and adds an empty file and a text file as broken
 * media. Tests call SuperviseMelody repeatedly, as the scheduler's tick would, to move a melody
 * from loading to playing to closed. Failures come out of SuperviseMelody as a thrown FailedStep,
 * and the caller clears the file afterwards.
 */
#include "TestFolder.h"

#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "common/Registry.h"
#include "melodies/CompanionLink.h"
#include "melodies/MelodyList.h"
#include "melodies/MelodyPlayback.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"

#include <QProcess>
#include <QtTest>

namespace {

// The longest time a real file is given to load and report its length and position.
constexpr int LoadBoundMs = 15000;

// A player whose file never loads, as on a drive that does not answer.
class StuckPlayer : public platform::MediaPlayer {
public:
    void open(const QString&) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void setPosition(qint64) override {}
    void moveToEnd() override {}
    void close() override {}
    qint64 length() const override { return 0; }
    qint64 position() const override { return 0; }
    bool ended() const override { return false; }
    bool failed() const override { return false; }
    bool loaded() const override { return false; }
    QString errorText() const override { return QString(); }
};

// A player that plays at once and ends when told to, counting how many of its kind exist.
class CountedPlayer : public StuckPlayer {
public:
    // alive_ counts constructions minus destructions, so a test can see when the playback has
    // destroyed its player.
    explicit CountedPlayer(int& alive) : alive_(alive) { ++alive_; }
    ~CountedPlayer() override { --alive_; }
    // open clears ended_, so a kept player plays its next melody from the start.
    void open(const QString&) override { ended_ = false; }
    void moveToEnd() override { ended_ = true; }
    bool ended() const override { return ended_; }
    bool loaded() const override { return true; }

private:
    int& alive_;
    bool ended_ = false;
};

class RecordingWindow : public PlaybackWindow {
public:
    QStringList hints;
    int closed = 0;
    void ShowStatusHint(const QString& text) override { hints.append(text); }
    // closed counts MelodyClosed calls, so a test can check that a melody was closed exactly once.
    void MelodyClosed() override { ++closed; }
};

// A format 0 MIDI file: a few notes on a music box.
QByteArray midiFile()
{
    QByteArray track("\x00\xc0\x0a", 3);
    for (const char key : {76, 79, 84}) {
        track.append("\x00\x90", 2).append(key).append('\x64');
        track.append("\x81\x40\x80", 3).append(key).append('\x40');
    }
    track.append("\x81\x00\xff\x2f\x00", 5);
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\x80MTrk", 18);
    // The track length goes out as four bytes, most significant first; this 35-byte track gives 0,
    // 0, 0, 35.
    const auto length = static_cast<quint32>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file.append(static_cast<char>((length >> shift) & 0xff));
    return file + track;
}

// Two seconds of a quiet tone, encoded by GStreamer's own tools.
bool makeTone(const QString& path, const QString& encoder)
{
    QStringList arguments{"-q", "audiotestsrc", "num-buffers=86", "volume=0.1", "!", "audioconvert", "!"};
    // An encoder given as "vorbisenc ! oggmux" becomes separate pipeline arguments, one element
    // per word.
    arguments += encoder.split(u' ');
    arguments += {"!", "filesink", "location=" + path};
    QProcess gst;
    gst.start("gst-launch-1.0", arguments);
    // Succeeds only if gst-launch-1.0 finishes within 60 s, exits normally with code 0 and leaves
    // a non-empty file.
    return gst.waitForFinished(60000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0 &&
           QFileInfo(path).size() > 0;
}

} // namespace

// A reminder's melody through the real media player, with a silent sink.
class TestMelodyPlayback : public QObject {
    Q_OBJECT

    QTemporaryDir media_;

    // Members are built in declaration order, and MelodyPlayback, declared last, is given
    // references to all the others, so they already exist when it is built.
    struct Fixture {
        TestFolder folder;
        MelodyList list{folder.file("Список песен.txt")};
        ProgramSettings settings;
        RunState runState{nullptr, {}};
        CompanionLink companion;
        RecordingWindow window;
        MelodyPlayback playback{list, settings, runState, companion, window, &platform::createMediaPlayer};

        explicit Fixture(const QString& melody) { list.entries() = {melody}; }
        // Reads line n of the run-state file in the test folder; for the playback, slot 1 is the
        // file, slot 2 the length and slot 3 the position.
        QString slot(int n) const { return ReadFileLine(folder.file("Конфигурация.tmp"), n); }
    };

    // A reminder's melody, as the scheduler starts it.
    static void start(MelodyPlayback& playback)
    {
        // The melody is chosen first, then started.
        playback.ChooseMelody();
        playback.StartMelody();
    }

    // Supervises until the melody fails, as a tick would; the failed step's text, or "" when it
    // did not fail within the bound.
    static QString failedStepWithin(MelodyPlayback& playback, int ms)
    {
        // With ms equal to 0 the loop supervises once and returns "" if that call did not fail, so
        // the caller sees exactly one tick.
        QDeadlineTimer deadline(ms);
        for (;;) {
            try {
                playback.SuperviseMelody();
            } catch (const FailedStep& failure) {
                return failure.step();
            }
            if (deadline.hasExpired())
                return QString();
            QTest::qWait(20);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(media_.isValid());
        // The first tone carries the message naming the tool, since its failure most likely means
        // gst-launch-1.0 is not installed.
        QVERIFY2(makeTone(media_.filePath("tone.wav"), "wavenc"),
                 "gst-launch-1.0 (gstreamer1.0-tools) is needed");
        QVERIFY(makeTone(media_.filePath("tone.mp3"), "lamemp3enc"));
        QVERIFY(makeTone(media_.filePath("tone.wma"), "avenc_wmav2 ! asfmux"));
        // What a Linux user's music folder holds besides.
        QVERIFY(makeTone(media_.filePath("tone.ogg"), "vorbisenc ! oggmux"));
        QVERIFY(makeTone(media_.filePath("tone.oga"), "flacenc ! oggmux"));
        QVERIFY(makeTone(media_.filePath("tone.opus"), "opusenc ! oggmux"));
        QVERIFY(makeTone(media_.filePath("tone.flac"), "flacenc"));
        QVERIFY(makeTone(media_.filePath("tone.m4a"), "avenc_aac ! mp4mux"));
        QVERIFY(makeTone(media_.filePath("tone.aac"), "avenc_aac ! avmux_adts"));
        QFile mid(media_.filePath("tune.mid"));
        QVERIFY(mid.open(QIODevice::WriteOnly) && mid.write(midiFile()) > 0);
        mid.close();
        // A zero-byte file and a file of 4000 'x' bytes both carry audio extensions but hold no
        // audio.
        QFile empty(media_.filePath("empty.mp3"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QFile text(media_.filePath("notes.wav"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write(QByteArray(4000, 'x')) > 0);
        text.close();
    }

    void playsAndMovesToTheEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("wav") << "tone.wav";
        QTest::newRow("mp3") << "tone.mp3";
        QTest::newRow("mid") << "tune.mid";
        QTest::newRow("wma") << "tone.wma";
        QTest::newRow("ogg") << "tone.ogg";
        QTest::newRow("oga") << "tone.oga";
        QTest::newRow("opus") << "tone.opus";
        QTest::newRow("flac") << "tone.flac";
        QTest::newRow("m4a") << "tone.m4a";
        QTest::newRow("aac") << "tone.aac";
    }
    void playsAndMovesToTheEnd()
    {
        QFETCH(QString, file);
        const QString path = media_.filePath(file);
        Fixture f(path);
        start(f.playback);
        QVERIFY(f.playback.HasFile());
        QCOMPARE(f.playback.fileName(), path);
        // The hint names only the file name, not the whole path.
        QCOMPARE(f.window.hints, QStringList{"Загрузка файла: " + file});

        // The length arrives, and the position moves on while it plays.
        QTRY_VERIFY_WITH_TIMEOUT((f.playback.SuperviseMelody(), f.slot(2).toLongLong() > 0), LoadBoundMs);
        // Slot 1 names the file in the Windows form the melody list keeps, which every copy reads
        // back to the same file.
        QCOMPARE(f.slot(1), PortablePath(path));
        QVERIFY(f.slot(1).startsWith("C:\\"));
        QCOMPARE(ShownPath(f.slot(1)), path);
        // Slot 3 rises above zero once the position has moved, which shows the melody is actually
        // playing.
        QTRY_VERIFY_WITH_TIMEOUT((f.playback.SuperviseMelody(), f.slot(3).toLongLong() > 0), LoadBoundMs);
        QVERIFY(f.playback.HasFile());

        // The stop button moves it to its end; the next supervision closes it.
        f.playback.MoveToEnd();
        // After closing, the window has been told once and slots 1 to 3 are empty.
        f.playback.SuperviseMelody();
        QVERIFY(!f.playback.HasFile());
        QCOMPARE(f.window.closed, 1);
        QCOMPARE(f.slot(1), QString());
        QCOMPARE(f.slot(2), QString());
        QCOMPARE(f.slot(3), QString());
    }

    void endsByItselfAtTheEnd()
    {
        // The tone lasts about two seconds, so within the bound it should close on its own without
        // MoveToEnd.
        Fixture f(media_.filePath("tone.wav"));
        start(f.playback);
        QTRY_VERIFY_WITH_TIMEOUT((f.playback.SuperviseMelody(), !f.playback.HasFile()), LoadBoundMs);
        QCOMPARE(f.window.closed, 1);
    }

    // Another copy saved back the slots it had read while a melody played: with none playing, the
    // next supervision empties them again.
    void slotsThatNameNoMelodyAreEmptied()
    {
        Fixture f(media_.filePath("tone.wav"));
        const QString state = f.folder.file("Конфигурация.tmp");
        // Slot 0 is not the playback's and keeps its value; slots 1 to 3 name a melody that is not
        // playing and are emptied.
        QVERIFY(SaveList({"45000.5", PortablePath(media_.filePath("tone.wav")), "2000", "500"}, state));
        f.playback.SuperviseMelody();
        QCOMPARE(f.slot(0), QString("45000.5"));
        QCOMPARE(f.slot(1), QString());
        QCOMPARE(f.slot(2), QString());
        QCOMPARE(f.slot(3), QString());
    }

    void brokenFileFailsOnceAndTheNextPlays_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("empty") << "empty.mp3";
        QTest::newRow("text as wav") << "notes.wav";
    }
    void brokenFileFailsOnceAndTheNextPlays()
    {
        QFETCH(QString, file);
        const QString path = media_.filePath(file);
        Fixture f(path);
        start(f.playback);
        QVERIFY(f.playback.HasFile());
        // The failed step names the player and the full path of the file.
        QCOMPARE(failedStepWithin(f.playback, LoadBoundMs),
                 "<1> MediaPlayer1 не может открыть файл: " + path);
        f.playback.ClearFile(); // what the scheduler's guard does
        QVERIFY(!f.playback.HasFile());

        // The same playback plays a good file after the failure, so clearing the file leaves it
        // usable.
        f.list.entries() = {media_.filePath("tone.wav")};
        start(f.playback);
        QTRY_VERIFY_WITH_TIMEOUT((f.playback.SuperviseMelody(), f.slot(3).toLongLong() > 0), LoadBoundMs);
        f.playback.MoveToEnd();
        f.playback.SuperviseMelody();
        QVERIFY(!f.playback.HasFile());
    }

    void aFileThatNeverLoadsFailsAfter30Seconds()
    {
        // The manual clock lets advanceMs move time at once, so the 30-second limit is tested
        // without waiting.
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 19), QTime(10, 0)));
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        list.entries() = {media_.filePath("tone.wav")};
        ProgramSettings settings;
        RunState runState(nullptr, {});
        CompanionLink companion;
        RecordingWindow window;
        MelodyPlayback playback(list, settings, runState, companion, window,
                                [] { return std::make_unique<StuckPlayer>(); });
        start(playback);
        // At exactly 30000 ms the stuck file is still held; one more second, at 31000 ms, makes
        // the next supervision fail.
        clock.advanceMs(30000);
        playback.SuperviseMelody();
        QVERIFY(playback.HasFile());
        clock.advanceMs(1000);
        QCOMPARE(failedStepWithin(playback, 0),
                 "<1> MediaPlayer1 не может открыть файл: " + media_.filePath("tone.wav"));
    }

    void pausesAPlayingCompanionWhileTheMelodyPlays()
    {
        Fixture f(media_.filePath("tone.wav"));
        QVERIFY(QDir().mkpath(f.folder.file("Gammiks")));
        const QString exe = f.folder.file("Gammiks/Gammiks.exe");
        const QString state = f.folder.file("Gammiks/Конфигурация.tmp");
        QVERIFY(SaveList({}, exe));
        // Given the absolute path of the program, FindCompanion does not have to search.
        f.companion = CompanionLink(exe);
        bool searched = false;
        QVERIFY(f.companion.FindCompanion(searched));
        RegistryWriteString("Gammiks", "MediaPlayerFlags", "Play");
        QVERIFY(SaveList({"1", "Play"}, state));

        start(f.playback);
        // The companion reported "Play" on both channels, so starting the melody writes the
        // pending ">Pause" to both.
        QCOMPARE(RegistryReadString("Gammiks", "MediaPlayerFlags", ""), QString(">Pause"));
        QCOMPARE(ReadFileLine(state, 1), QString(">Pause"));

        // The companion carries the request out; the melody is stopped and ends at the next tick.
        RegistryWriteString("Gammiks", "MediaPlayerFlags", "Pause");
        WriteFileLine(state, 1, "Pause");
        f.playback.MoveToEnd();
        f.playback.SuperviseMelody();
        QVERIFY(!f.playback.HasFile());
        // Once the companion has paused and the melody has closed, the link asks for ">Play" on
        // both channels.
        QCOMPARE(RegistryReadString("Gammiks", "MediaPlayerFlags", ""), QString(">Play"));
        QCOMPARE(ReadFileLine(state, 1), QString(">Play"));
    }

    void soundSwitchIsSavedWithTheWidgetOnlyAfterStartUp()
    {
        TestFolder folder;
        ProgramSettings settings;
        // With the last argument false, nothing reaches the settings file; with true, the position
        // 300, 40 and the switch as "1" are written.
        SaveSoundSwitch(settings, true, 300, 40, false);
        QVERIFY(!QFile::exists(settings.FileName()));
        SaveSoundSwitch(settings, true, 300, 40, true);
        ProgramSettings saved;
        QCOMPARE(saved.ReadString("Form1.Left", "", true), QString("300"));
        QCOMPARE(saved.ReadString("Form1.Top", "", true), QString("40"));
        QCOMPARE(saved.ReadString("CheckBox11.Checked", "", true), QString("1"));
    }

    void silentStarts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("soundOff");
        QTest::addColumn<QStringList>("hints");
        // Sound switched off gives no hint; a missing file gives a hint with its file name only;
        // an empty list gives the same hint with an empty name.
        QTest::newRow("sound switched off") << media_.filePath("tone.wav") << "1" << QStringList{};
        QTest::newRow("missing file") << "?:\\нет\\такого\\Утро.mp3"
                                      << "0" << QStringList{"Файл не существует: Утро.mp3"};
        QTest::newRow("empty list") << ""
                                    << "0" << QStringList{"Файл не существует: "};
    }
    void silentStarts()
    {
        QFETCH(QString, entry);
        QFETCH(QString, soundOff);
        QFETCH(QStringList, hints);
        Fixture f(entry);
        // The fixture always sets one entry, so the empty-list row removes it here.
        if (entry.isEmpty())
            f.list.entries().clear();
        f.settings.WriteString("CheckBox11.Checked", soundOff, false);
        start(f.playback);
        QVERIFY(!f.playback.HasFile());
        QCOMPARE(f.window.hints, hints);
        // The pop-up's melody line says what the balloon said.
        QCOMPARE(f.playback.MissingMelodyText(), hints.value(0));
        // Writing the slots after a silent start leaves slots 1 and 2 empty.
        f.playback.WritePlaybackSlots();
        QCOMPARE(f.slot(1), QString());
        QCOMPARE(f.slot(2), QString());
        QVERIFY2(!f.playback.holdsPlayer(), "a reminder without a melody built the media player");
    }

    // No media player while nothing plays: it is built when a melody starts, serves the melodies
    // that start while it is kept, and goes a while after the last one has ended.
    void thePlayerIsBuiltForAMelodyAndLetGoAfterIt()
    {
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        list.entries() = {media_.filePath("tone.wav")};
        ProgramSettings settings;
        RunState runState(nullptr, {});
        CompanionLink companion;
        RecordingWindow window;
        int alive = 0;
        int built = 0;
        constexpr int KeptMs = 200;
        // The factory counts its calls in built, and KeptMs is how long the player is kept after a
        // melody ends.
        MelodyPlayback playback(
            list, settings, runState, companion, window,
            [&] {
                ++built;
                return std::make_unique<CountedPlayer>(alive);
            },
            KeptMs);
        QVERIFY(!playback.holdsPlayer());
        QCOMPARE(playback.ChooseMelody(), media_.filePath("tone.wav"));
        QVERIFY2(!playback.holdsPlayer(), "choosing a melody built the player");
        playback.StartMelody();
        QVERIFY(playback.holdsPlayer());
        QCOMPARE(alive, 1);

        const auto end = [&playback] {
            playback.MoveToEnd();
            playback.SuperviseMelody();
            QVERIFY(!playback.HasFile());
        };
        // Ending the first melody does not release the player at once.
        end();
        // Kept for the next melody, which finds it.
        QVERIFY(playback.holdsPlayer());
        start(playback);
        // The second melody reuses the kept player, so the factory has still been called only
        // once.
        QCOMPARE(built, 1);
        // A melody that plays on is never let go under it, however long it lasts.
        QTest::qWait(2 * KeptMs);
        QVERIFY(playback.holdsPlayer());
        end();
        // After the last melody ends, the player is released within the bound, and alive falling
        // to 0 shows it was destroyed.
        QTRY_VERIFY2_WITH_TIMEOUT(!playback.holdsPlayer(), "the player stayed after the melody", 30000);
        QCOMPARE(alive, 0);

        start(playback);
        // A melody started after the release builds a new player, so the factory has been called
        // twice and one player exists again.
        QCOMPARE(built, 2);
        QCOMPARE(alive, 1);
    }
};

QTEST_MAIN(TestMelodyPlayback)
#include "tst_melodyplayback.moc"
