#pragma once

#include "common/DialogWindow.h"
#include "updater/UpdaterDownload.h"
#include "updater/UpdaterStart.h"

#include <QString>

class ProgramSettings;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpdaterExchange;

struct UpdaterWindowOptions {
    UpdaterDownloadOptions download;
    Launcher launch = LaunchProgram;
};

// The window "Обновление программ": the user's consent to updates, the updater's web folder with
// its download and start, and this program's web folder for the updater. It shows what the
// updater logic says; "Сохранить и закрыть это окно" keeps the choices, the close box drops them.
class UpdaterWindow : public DialogWindow {
    Q_OBJECT
public:
    // offeredAddress: this program's web folder for "<- Авто"; empty means line 2 of the exchange file.
    UpdaterWindow(UpdaterExchange& exchange, ProgramSettings& settings,
                  const QString& offeredAddress = QString(), const UpdaterWindowOptions& options = {});

private:
    bool showUpdaterState();
    void download();
    void startUpdater();
    void saveAndClose();

    UpdaterExchange& exchange_;
    ProgramSettings& settings_;
    QString offeredAddress_;
    UpdaterWindowOptions options_;
    QCheckBox* updatesAllowed_ = nullptr;
    QLabel* state_ = nullptr;
    QLineEdit* updaterFolder_ = nullptr;
    QLineEdit* programFolder_ = nullptr;
};

// Opens the window modally; the main window's "Обновление программы..." passes no address.
void ShowUpdaterDialog(UpdaterExchange& exchange, ProgramSettings& settings,
                       const QString& offeredAddress = QString());

// The main window's "Обновление программы...": a click opens the window.
void BindUpdaterButton(QAbstractButton& button, UpdaterExchange& exchange, ProgramSettings& settings);

// The start of the updater with "/hide" once the main window exists: only in the working copy,
// with "Обновление" on and the updater in place; a file that fails its check is not started and
// the user is told why.
void StartUpdaterAtStartUp(ProgramSettings& settings, bool workingCopy,
                           const UpdaterWindowOptions& options = {});
