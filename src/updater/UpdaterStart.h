#pragma once

#include "common/Launch.h"
#include "updater/UpdaterBuildSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Starting the maker's updater. Nothing is started unless the file carries the maker's valid
// signature: the check runs before every start, against the signature kept beside the file.

enum class UpdaterCheck {
    Valid,
    FileMissing,      // no updater file: nothing to start, nothing to report
    Unreadable,       // the file or its signature could not be read
    SignatureMissing, // no signature beside the file
    SignatureDamaged, // the signature file is not a signature
    SignatureWrong,   // the file was changed, or signed with another key
};

// Whether the file at the path carries a valid signature by the key (its signature file beside it).
UpdaterCheck CheckUpdater(const QString& filePath, const QByteArray& publicKey);

using Launcher = std::function<void(const QString& program, const QStringList& arguments)>;

// Checks the updater in the program folder and starts it with the arguments when it passes,
// made executable first. The result is the check's.
UpdaterCheck StartUpdater(const QStringList& arguments, const QByteArray& publicKey = MakersPublicKey(),
                          const Launcher& launch = LaunchProgram);

// The start at the program's start: only the working copy, only when the user allows updates
// and the updater file exists; then StartUpdater with "/hide". Nothing when not wanted.
std::optional<UpdaterCheck> StartUpdaterIfAllowed(bool workingCopy, bool updatesAllowed,
                                                  const QByteArray& publicKey = MakersPublicKey(),
                                                  const Launcher& launch = LaunchProgram);

// Whether the result is a refusal the user must hear of (a missing file is not).
bool StartRefused(UpdaterCheck check);

// The caption and text that tell the user why the updater was not started.
QString StartRefusalCaption();
QString StartRefusalText(UpdaterCheck check);
