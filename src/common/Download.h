#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Fetching a file from the web with an HTTP GET. The call blocks its caller until the whole body
// has arrived or the time is up: it runs a local event loop that lets timers and sockets work but
// keeps the user's clicks and keys waiting, so no window can start a second download meanwhile.

struct DownloadOptions {
    int timeoutMs = 60000;              // the whole request, redirects included
    qint64 maxBytes = 50 * 1024 * 1024; // a longer body is refused, not cut
};

enum class DownloadError {
    None,
    InvalidAddress,  // not an http or https address with a host
    Network,         // no connection, no such host, a TLS failure
    HttpStatus,      // the server answered with something other than success
    ForeignRedirect, // a redirect to another host, or from https down to http
    TooLarge,        // longer than DownloadOptions::maxBytes
    TimedOut,        // not finished within DownloadOptions::timeoutMs
    Incomplete,      // the connection ended before the whole body had come
    CannotWrite,     // the target file could not be written
};

struct DownloadResult {
    DownloadError error = DownloadError::None;
    int httpStatus = 0;  // the last status the server sent; 0 when none came
    QString contentType; // the reply's Content-Type header, as sent
    QUrl redirectTarget; // the refused address of a ForeignRedirect
    qint64 size = 0;     // bytes of the body received

    bool ok() const { return error == DownloadError::None; }
};

// The whole body into memory; body is empty unless the result is ok. Redirects are followed
// only within the host of the address.
DownloadResult DownloadBytes(const QString& address, QByteArray& body, const DownloadOptions& options = {});

// DownloadBytes, then the body goes into the target file, replaced whole: the file is written
// beside the target and renamed over it, so a failure at any point leaves the target as it was
// and no partial file behind; it is saved as SaveFileBytes saves (common/ListFiles.h). Missing
// folders of the target are created. An empty body gives an empty file.
DownloadResult DownloadToFile(const QString& address, const QString& targetPath,
                              const DownloadOptions& options = {});
