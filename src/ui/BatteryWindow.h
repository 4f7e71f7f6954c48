#pragma once

#include "common/DialogWindow.h"

#include <QTimer>

class BatteryGate;
class ProgramSettings;
class QLabel;
class QSpinBox;

// "Работа программы от уровня заряда батареи": the level at or below which the program pauses on
// the battery, with the battery's state refreshed ten times a second while the window is open.
// "Работать" and "Приостановить" only move the level to 0 or 100; "Сохранить" stores it in the
// settings at once and hands it to the gate; the close box drops what was not saved.
class BatteryWindow : public DialogWindow {
    Q_OBJECT
public:
    BatteryWindow(ProgramSettings& settings, BatteryGate& gate);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showStatus();
    void save();

    ProgramSettings& settings_;
    BatteryGate& gate_;
    QSpinBox* level_;
    QLabel* status_;
    QTimer statusTimer_;
};

// The main window's "Экономия батареи...": shows the window modally and returns when it has
// closed. The caller then runs its settings refresh and one scheduler tick, so that a new level
// takes effect at once.
void ShowBatteryDialog(ProgramSettings& settings, BatteryGate& gate);
