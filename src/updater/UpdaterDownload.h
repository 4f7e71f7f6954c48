#pragma once

#include "common/Download.h"
#include "updater/UpdaterBuildSettings.h"

#include <QByteArray>
#include <QString>

// Fetching the maker's updater into the program folder. The file comes into memory, its
// signature (published beside it under the download name + ".sig") is fetched and checked, and
// only a file the maker signed is saved into place, with its signature kept beside it for the
// checks before every start. Nothing else reaches the folder.

struct UpdaterDownloadOptions {
    DownloadOptions transfer;                 // time-out and size limit for each file
    int settlePauseMs = 1000;                 // after deleting the old updater
    QByteArray publicKey = MakersPublicKey(); // whose signature is accepted
};

bool UpdaterPresent();

// Deletes the updater and its kept signature, then lets the file system settle for the pause
// (timers keep running, user input waits); true when the updater is gone.
bool RemoveUpdater(int settlePauseMs);

enum class FetchVerdict {
    Saved,
    TransferFailed,      // the file itself did not come
    Empty,               // the server sent nothing
    WebPage,             // a web page came instead of the updater
    SignatureNotFetched, // the signature did not come
    SignatureDamaged,    // what came as the signature is not one
    SignatureWrong,      // the file is not the one the maker signed
    CannotSave,          // the checked file could not be put in place
};

struct UpdaterFetch {
    FetchVerdict verdict = FetchVerdict::TransferFailed;
    QString address;         // of the file, or of the signature when that failed
    DownloadResult transfer; // of that address
    qint64 size = 0;         // bytes of the saved updater
};

// Downloads the updater from the web folder (empty: the default folder) into the program folder.
UpdaterFetch FetchUpdater(const QString& folder, const UpdaterDownloadOptions& options = {});

struct UpdaterMessage {
    QString caption;
    QString text;
    quint8 kind = 0; // a MessageKind of common/Dialogs.h
};

// What the window tells the user after a download.
UpdaterMessage FetchMessage(const UpdaterFetch& fetch, const UpdaterDownloadOptions& options = {});
