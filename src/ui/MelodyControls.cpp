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

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

MelodyControls::MelodyControls(Ui::MainWindow& controls, MelodyList& melodies, ProgramSettings& settings,
                               DesktopPresence& desktop, QObject* parent)
    : QObject(parent), ui(controls), melodies_(melodies), settings_(settings), desktop_(desktop),
      commands_(melodies, *this)
{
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
    auto* row = new QHBoxLayout(ui.playerControls);
    row->setContentsMargins(0, 0, 0, 0);
    struct PlayerButton {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* tip;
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
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(ui.playerControls->style()->standardIcon(icon));
        button->setToolTip(QString::fromUtf8(tip));
        connect(button, &QToolButton::clicked, this, [this, action = action] {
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
    if (playback_)
        playback_->WritePlaybackSlots();
    ui.soundOffBox->setChecked(settings_.ReadBool(SoundSwitchSetting(), false, false));
    ui.companionPathEdit->setText(settings_.ReadString(QStringLiteral("Гаммикс"), QString(), false));
}

void MelodyControls::chooseCompanion()
{
    const QString chosen = SelectOpenFile(CompanionFileFilter(), FolderOf(ProgramFolder()));
    if (!chosen.isEmpty())
        ui.companionPathEdit->setText(StoreCompanionChoice(settings_, chosen));
}

void MelodyControls::switchSound(bool off)
{
    // The widget's place is saved with the switch; it stays where the settings have it.
    SaveSoundSwitch(settings_, off, settings_.ReadInteger(QStringLiteral("Form1.Left"), 160, false),
                    settings_.ReadInteger(QStringLiteral("Form1.Top"), 0, false), true);
}

void MelodyControls::ShowStatusHint(const QString& text) { desktop_.showStatusHint(text); }

void MelodyControls::HideStatusHint() { desktop_.hideStatusHint(); }

QString MelodyControls::ChooseFile(const QString& filter) { return SelectOpenFile(filter); }

void MelodyControls::MelodyClosed()
{
    desktop_.hideStatusHint();
    desktop_.widget().clearPlayback();
}
