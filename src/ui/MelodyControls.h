#pragma once

#include "melodies/MelodyListCommands.h"
#include "melodies/MelodyPlayback.h"

#include <QObject>

class CompanionLink;
class DesktopPresence;
class MelodyList;
class ProgramSettings;

namespace Ui {
class MainWindow;
}

// The melody half of the main window: the five list buttons, the player's buttons, the sound
// switch and the companion's program file. It also tells the user what the melody operations and
// the playback are doing.
class MelodyControls : public QObject, public MelodyListWindow, public PlaybackWindow {
    Q_OBJECT
public:
    MelodyControls(Ui::MainWindow& controls, MelodyList& melodies, ProgramSettings& settings,
                   DesktopPresence& desktop, QObject* parent = nullptr);

    // The player is made after the controls: it reports to them.
    void setPlayback(MelodyPlayback* playback) { playback_ = playback; }

    // Part of the main window's refresh from the files: the list from its file, the playback
    // slots, the sound switch and the companion field from the settings. A switch that changes
    // here is saved as a click on it saves it.
    void refresh();

    // MelodyListWindow and PlaybackWindow
    void ShowStatusHint(const QString& text) override;
    void HideStatusHint() override;
    QString ChooseFile(const QString& filter) override;
    void MelodyClosed() override;

private:
    void addPlayerButtons();
    void chooseCompanion();
    // "Отключить звуковые сигналы" clicked: once start-up is over, the switch is saved together
    // with the widget's place as it stands.
    void switchSound(bool off);

    Ui::MainWindow& ui;
    MelodyList& melodies_;
    ProgramSettings& settings_;
    DesktopPresence& desktop_;
    MelodyListCommands commands_;
    MelodyPlayback* playback_ = nullptr;
};
