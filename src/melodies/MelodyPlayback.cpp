/*
 * Plays a reminder's melody in steps the scheduler calls in order. ChooseMelody picks and checks
 * the file, StartMelody plays it and pauses the companion, and SuperviseMelody, on each tick,
 * checks the player, closes an ended melody and republishes slots 1 to 3. fileName_ is the shared
 * state that the buttons, MoveToEnd and ClearFile test. player() builds the media player on
 * demand, and a single-shot timer started by close() drops it.
 */
#include "melodies/MelodyPlayback.h"

#include "common/ErrorLog.h"
#include "common/FileSearch.h"
#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "common/TextRoutines.h"
#include "melodies/CompanionLink.h"
#include "melodies/MelodyList.h"
#include "platform/MediaPlayer.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {
constexpr TDateTime LoadBound = 30.0 / 86400; // 30 s
} // namespace

QString SoundSwitchSetting() { return QStringLiteral("CheckBox11.Checked"); }

void SaveSoundSwitch(ProgramSettings& settings, bool soundOff, int widgetLeft, int widgetTop, bool started)
{
    // Nothing is written before start-up has finished; only the switch write carries true as its
    // last argument.
    if (!started)
        return;
    settings.WriteInteger(QStringLiteral("Form1.Left"), widgetLeft, false);
    settings.WriteInteger(QStringLiteral("Form1.Top"), widgetTop, false);
    settings.WriteBool(SoundSwitchSetting(), soundOff, true);
}

MelodyPlayback::MelodyPlayback(const MelodyList& list, ProgramSettings& settings, RunState& runState,
                               CompanionLink& companion, PlaybackWindow& window, PlayerFactory makePlayer,
                               int keptAfterMelodyMs)
    : list_(list), settings_(settings), runState_(runState), companion_(companion), window_(window),
      makePlayer_(std::move(makePlayer))
{
    letPlayerGo_.setSingleShot(true);
    letPlayerGo_.setInterval(keptAfterMelodyMs);
    // The timer fires once, after the interval that close() starts, and drops the player; player()
    // stops it whenever the player is used again.
    QObject::connect(&letPlayerGo_, &QTimer::timeout, [this] { player_.reset(); });
}

MelodyPlayback::~MelodyPlayback() = default;

platform::MediaPlayer& MelodyPlayback::player()
{
    letPlayerGo_.stop();
    if (!player_)
        player_ = makePlayer_();
    return *player_;
}

QString MelodyPlayback::ChooseMelody()
{
    // All three results are cleared first, so a silent or failed choice keeps no file and no
    // missing text from the reminder before.
    missing_.clear();
    chosenFile_.clear();
    chosenEntry_.clear();
    if (settings_.ReadBool(SoundSwitchSetting(), false, false))
        return QString();
    const QStringList& entries = list_.entries();
    const qint64 k =
        entries.isEmpty() ? 0 : QRandomGenerator::global()->bounded(static_cast<qint64>(entries.size()));
    chosenEntry_ = ResolveDrivePlaceholder(GetLine(entries, k));
    const QString native = NativePath(chosenEntry_);
    if (native.isEmpty() || !QFileInfo(native).isFile()) {
        missing_ = QStringLiteral("Файл не существует: ") + FileNameOf(chosenEntry_, true);
        return QString();
    }
    chosenFile_ = native;
    return chosenFile_;
}

void MelodyPlayback::StartMelody()
{
    fileName_.clear();
    if (!missing_.isEmpty())
        window_.ShowStatusHint(missing_);
    if (chosenFile_.isEmpty())
        return;
    window_.ShowStatusHint(QStringLiteral("Загрузка файла: ") + FileNameOf(chosenEntry_, true));
    platform::MediaPlayer& media = player();
    fileName_ = chosenFile_;
    // The start time is taken before opening, so checkPlayable's 30 s bound counts from here.
    startedAt_ = Now();
    RunStep(QStringLiteral("<1> MediaPlayer1 не может открыть файл: ") + fileName_, [this, &media] {
        media.open(fileName_);
        media.setPosition(0);
    });
    RunStep(QStringLiteral("<2> Не может воспроизвести файл: ") + fileName_, [&media] { media.play(); });
    companion_.PauseCompanion();
}

void MelodyPlayback::checkPlayable()
{
    // A melody started at 12:00:00 that shows no load, length or position by 12:00:31 counts as
    // stuck.
    const bool begun = player_->loaded() || player_->length() > 0 || player_->position() > 0;
    const bool stuck = !begun && Now() > startedAt_ + LoadBound;
    if (!player_->failed() && !stuck)
        return;
    // A loaded file that failed is reported as a play error (<2>); anything else as an open error
    // (<1>).
    throw FailedStep((player_->loaded() ? QStringLiteral("<2> Не может воспроизвести файл: ")
                                        : QStringLiteral("<1> MediaPlayer1 не может открыть файл: ")) +
                     fileName_);
}

void MelodyPlayback::SuperviseMelody()
{
    // Idle ticks read the slots first, so empty slots are not written again each tick.
    if (fileName_.isEmpty()) {
        // Another copy may have saved back the slots it read while a melody played: nothing
        // plays, and the slots say so again.
        if (runState_.isWorkingCopy() &&
            !(runState_.readSlot(1).isEmpty() && runState_.readSlot(2).isEmpty() &&
              runState_.readSlot(3).isEmpty()))
            WritePlaybackSlots();
        return;
    }
    RunStep(QStringLiteral("<3> Нет информации"), [this] {
        // The check comes first, so a failing melody throws before its end is looked at.
        checkPlayable();
        if (player_->ended()) {
            close();
            window_.MelodyClosed();
        }
        // After close() the file name is empty, so this write empties the slots in the same tick
        // that ends the melody.
        WritePlaybackSlots();
    });
}

void MelodyPlayback::close()
{
    fileName_.clear();
    player_->close();
    letPlayerGo_.start();
    companion_.ResumeCompanion();
}

void MelodyPlayback::ClearFile()
{
    if (!fileName_.isEmpty())
        close();
}

void MelodyPlayback::MoveToEnd()
{
    // Outside the working copy, the stop button moves nothing.
    if (!fileName_.isEmpty() && runState_.isWorkingCopy())
        player_->moveToEnd();
}

void MelodyPlayback::WritePlaybackSlots()
{
    if (!runState_.isWorkingCopy())
        return;
    const bool loaded = !fileName_.isEmpty();
    runState_.writeSlot(1, PortablePath(fileName_), false);
    runState_.writeSlot(2, loaded ? QString::number(player_->length()) : QString(), false);
    runState_.writeSlot(3, loaded ? QString::number(player_->position()) : QString(), true);
}

void MelodyPlayback::Play()
{
    if (!fileName_.isEmpty())
        player().play();
}

void MelodyPlayback::Pause()
{
    if (!fileName_.isEmpty())
        player().pause();
}

void MelodyPlayback::Stop()
{
    if (!fileName_.isEmpty())
        player().stop();
}

void MelodyPlayback::Previous()
{
    if (fileName_.isEmpty())
        return;
    // player() has already stopped the drop timer, so the direct call reaches the same player.
    player().stop();
    player_->play();
}
