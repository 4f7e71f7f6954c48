/*
 * Connects the melody half of the main window to the melody list's commands and the player, and
 * reports back to them as their window. The five list buttons forward to commands_, which was
 * built with this object and reports to it through ShowStatusHint, ChooseFile and the other window
 * callbacks. The player's tool buttons call MelodyPlayback members through a pointer set later by
 * setPlayback; until then a click does nothing. refresh() is one step of the main window's
 * refresh: it reloads the list, rewrites the playback slots and brings the sound switch and
 * companion field in line with the settings.
 */
#include "ui/MelodyControls.h"

#include "ui_MainWindow.h"

#include "common/OpenFileDialog.h"
#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"
#include "melodies/CompanionLink.h"
#include "melodies/MelodyList.h"
#include "shell/ProgramSettings.h"
#include "ui/DesktopPresence.h"
#include "ui/DesktopWidget.h"
#include "ui/WidgetPlacement.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

MelodyControls::MelodyControls(Ui::MainWindow& controls, MelodyList& melodies, ProgramSettings& settings,
                               DesktopPresence& desktop, QObject* parent)
    : QObject(parent), ui(controls), melodies_(melodies), settings_(settings), desktop_(desktop),
      commands_(melodies, *this)
{
    // Each lambda reaches commands_ at click time, so the commands run against the list as the
    // last refresh loaded it.
    connect(ui.showMelodiesButton, &QPushButton::clicked, this, [this] { commands_.ShowList(); });
    connect(ui.newMelodyListButton, &QPushButton::clicked, this, [this] { commands_.AddFolder(); });
    connect(ui.addMelodyButton, &QPushButton::clicked, this, [this] { commands_.AddMelody(); });
    connect(ui.deleteMelodyButton, &QPushButton::clicked, this, [this] { commands_.DeleteMelody(); });
    connect(ui.deleteMelodyGroupButton, &QPushButton::clicked, this,
            [this] { commands_.DeleteMelodyGroup(); });
    connect(ui.browseCompanionButton, &QPushButton::clicked, this, &MelodyControls::chooseCompanion);
    connect(ui.soundOffBox, &QCheckBox::clicked, this, &MelodyControls::switchSound);
    addPlayerButtons();
}

void MelodyControls::addPlayerButtons()
{
    // The row becomes playerControls' layout and is built once, from the constructor.
    auto* row = new QHBoxLayout(ui.playerControls);
    row->setContentsMargins(0, 0, 0, 0);
    struct PlayerButton {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* tip;
        // A pointer to a MelodyPlayback member lets all five buttons share one lambda shape and
        // one loop.
        void (MelodyPlayback::*action)();
    };
    // "В начало" plays the melody again from its start; "В конец" ends it, as the pop-up's stop
    // button does, while stop and pause keep it loaded and the answered reminder waiting for it.
    const PlayerButton buttons[] = {
        {"playButton", QStyle::SP_MediaPlay, "Воспроизвести", &MelodyPlayback::Play},
        {"pauseButton", QStyle::SP_MediaPause, "Пауза", &MelodyPlayback::Pause},
        {"stopButton", QStyle::SP_MediaStop, "Остановить", &MelodyPlayback::Stop},
        {"previousButton", QStyle::SP_MediaSkipBackward, "В начало", &MelodyPlayback::Previous},
        {"nextButton", QStyle::SP_MediaSkipForward, "В конец", &MelodyPlayback::Next},
    };
    for (const auto& [name, icon, tip, action] : buttons) {
        auto* button = new QToolButton(ui.playerControls);
        // The Latin-1 object name, such as "playButton", lets the button be looked up by name.
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(ui.playerControls->style()->standardIcon(icon));
        button->setToolTip(QString::fromUtf8(tip));
        // The button shows only its picture: a screen reader says what the tooltip says.
        button->setAccessibleName(button->toolTip());
        // The init-capture copies the member pointer, because a structured binding's name cannot
        // be captured directly before C++20.
        connect(button, &QToolButton::clicked, this, [this, action = action] {
            // playback_ is read at click time, so buttons made before setPlayback still reach the
            // player once it is set.
            if (playback_)
                (playback_->*action)();
        });
        row->addWidget(button);
    }
    row->addStretch();
}

void MelodyControls::refresh()
{
    melodies_.Load();
    // The slots are written after the list reloads, and only once a player exists.
    if (playback_)
        playback_->WritePlaybackSlots();
    const bool soundOff = settings_.ReadBool(SoundSwitchSetting(), false, false);
    // setChecked does not emit clicked, so the save is called by hand; comparing first means an
    // unchanged switch is not saved again on every refresh.
    if (ui.soundOffBox->isChecked() != soundOff) {
        ui.soundOffBox->setChecked(soundOff);
        // Another copy or a hand edit turned the switch: this copy saves it as a click does.
        switchSound(soundOff);
    }
    // The field is overwritten on every refresh, and shows an empty text while the setting is
    // absent.
    ui.companionPathEdit->setText(settings_.ReadString(QStringLiteral("Гаммикс"), QString(), false));
}

void MelodyControls::chooseCompanion()
{
    // A cancelled dialog returns an empty path, which leaves the field and the settings as they
    // were.
    const QString chosen = SelectOpenFile(CompanionFileFilter(), FolderOf(ProgramFolder()));
    // The field shows what StoreCompanionChoice returns, so it matches what was stored rather than
    // the raw choice.
    if (!chosen.isEmpty())
        ui.companionPathEdit->setText(StoreCompanionChoice(settings_, chosen));
}

void MelodyControls::switchSound(bool off)
{
    // The widget's place is saved with the switch: where it stands now.
    const QPoint place = WidgetPlace(desktop_.widget());
    SaveSoundSwitch(settings_, off, place.x(), place.y(), desktop_.started());
}

void MelodyControls::ShowStatusHint(const QString& text) { desktop_.showStatusHint(text); }

void MelodyControls::HideStatusHint() { desktop_.hideStatusHint(); }

QString MelodyControls::ChooseFile(const QString& filter) { return SelectOpenFile(filter); }

void MelodyControls::MelodyClosed()
{
    // Both the hint and the strip go, so the widget shows no melody after the player closes it.
    desktop_.hideStatusHint();
    desktop_.widget().clearPlayback();
}
