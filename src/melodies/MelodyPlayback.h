#pragma once

#include "common/DateTimeValue.h"
#include "melodies/MelodyPlayer.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class CompanionLink;
class MelodyList;
class ProgramSettings;
class RunState;

namespace platform {
class MediaPlayer;
}

// What playback shows on the windows.
class PlaybackWindow {
public:
    virtual ~PlaybackWindow() = default;
    // The status balloon: "Загрузка файла: ..." or "Файл не существует: ...".
    virtual void ShowStatusHint(const QString& text) = 0;
    // The melody has ended: the desktop widget drops its hint and repaints.
    virtual void MelodyClosed() = 0;
};

// The melody of a firing reminder: a random entry of the melody list, played through the media
// player, published in run-state slots 1 to 3 (file, length, position) and bracketed by a pause
// and a resume of the companion player. The player's file name is the playback state: not empty
// while a melody is loaded.
//
// A melody that cannot be played (a broken or empty file, a format without a decoder) shows up a
// moment after it was started; so does one that has not begun to load 30 s after its start (a
// drive that does not answer). SuperviseMelody then throws a FailedStep naming the file, so the
// scheduler's guard records it once and forgets the file; the reminder itself goes on.
//
// The media player, and the sound system behind it, is built when a melody starts and let go a
// while after it has ended: a program that waits all day for its next reminder holds no media
// pipeline and none of the threads that come with it. The letting go is one timer, running only
// in that while after a melody.
class MelodyPlayback : public MelodyPlayer {
public:
    using PlayerFactory = std::function<std::unique_ptr<platform::MediaPlayer>()>;

    // How long the player is kept after a melody, for the next one or the player's buttons.
    static constexpr int KeptAfterMelodyMs = 30000;

    // makePlayer builds the media player when one is needed; keptAfterMelodyMs says how long it
    // is kept once no melody is loaded.
    MelodyPlayback(const MelodyList& list, ProgramSettings& settings, RunState& runState,
                   CompanionLink& companion, PlaybackWindow& window, PlayerFactory makePlayer,
                   int keptAfterMelodyMs = KeptAfterMelodyMs);
    ~MelodyPlayback() override;

    // Silent when the setting "CheckBox11.Checked" ("Отключить звуковые сигналы") is on.
    QString ChooseMelody() override;
    // Shows in the status balloon which file loads, or which one is missing.
    void StartMelody() override;
    void SuperviseMelody() override;
    // Closes the player and resumes the companion when this program paused it.
    void ClearFile() override;
    bool HasFile() const override { return !fileName_.isEmpty(); }
    QString MissingMelodyText() const override { return missing_; }
    void MoveToEnd() override;

    // Slots 1 to 3 from the player, saved together; the working copy only. Slot 1 names the file
    // in the Windows form the melody list keeps (PortablePath), which copies on Windows read as
    // they write it and every reader here turns back with ShownPath.
    void WritePlaybackSlots();

    // The file being played, in the system's own form; "" when idle.
    const QString& fileName() const { return fileName_; }
    // True while the media player is built: from a melody's start until a while after its end.
    bool holdsPlayer() const { return player_ != nullptr; }

    // The player's own buttons on the main window. Stop and pause keep the melody loaded, so the
    // reminder waits for it; next ends it; previous starts it again.
    void Play();
    void Pause();
    void Stop();
    void Next() { MoveToEnd(); }
    void Previous();

private:
    // The media player, built when there is none; it is kept from now on until a while after the
    // next melody's end.
    platform::MediaPlayer& player();
    // Throws when the player has given up on the file.
    void checkPlayable();
    void close();

    const MelodyList& list_;
    ProgramSettings& settings_;
    RunState& runState_;
    CompanionLink& companion_;
    PlaybackWindow& window_;
    PlayerFactory makePlayer_;
    std::unique_ptr<platform::MediaPlayer> player_;
    QTimer letPlayerGo_;
    QString fileName_;
    // The melody chosen for the reminder that fires: its file, and its list entry for the balloon.
    QString chosenFile_;
    QString chosenEntry_;
    QString missing_;
    TDateTime startedAt_ = 0;
};

// The setting of the sound switch "Отключить звуковые сигналы".
QString SoundSwitchSetting();

// The sound switch was clicked, or the desktop widget was fixed in place: once start-up has
// finished, the widget's position ("Form1.Left", "Form1.Top") and the switch are saved together.
void SaveSoundSwitch(ProgramSettings& settings, bool soundOff, int widgetLeft, int widgetTop, bool started);
