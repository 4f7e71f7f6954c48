/*
 * Performs a blocking HTTP GET with Qt's network manager inside a local event loop. Handlers on
 * the reply watch redirects, the announced length and arriving data, and a single-shot timer
 * watches the deadline. Any of them can end the transfer through one shared stop function, which
 * records the first reason, aborts the reply and quits the loop. Afterwards the stop reason, the
 * network error, the status and the length header are sorted, in that order, into one
 * DownloadError. DownloadToFile reuses this and saves the bytes.
 */
#include "common/Download.h"

#include "common/ListFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
constexpr int MaxRedirects = 5;

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// A redirect may move within the site, never to another host, and never from https down to http.
bool redirectAllowed(const QUrl& from, const QUrl& to)
{
    if (!isWebAddress(to) || to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    return !(from.scheme() == u"https" && to.scheme() != u"https");
}
} // namespace

DownloadResult DownloadBytes(const QString& address, QByteArray& body, const DownloadOptions& options)
{
    body.clear();
    DownloadResult result;
    // Strict mode turns a malformed address into an invalid URL, which isWebAddress then refuses.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url)) {
        result.error = DownloadError::InvalidAddress;
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // With this policy the reply waits at each redirect until redirectAllowed is emitted, so the
    // handler below decides every hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    // The cache is bypassed, so the bytes always come from the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The reply is declared after the manager, so it is destroyed first.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    DownloadError stopped = DownloadError::None;
    const auto stop = [&](DownloadError why) {
        // Aborting can set off further signals that call stop again; this guard keeps the first
        // reason.
        if (stopped != DownloadError::None)
            return;
        stopped = why;
        reply->abort();
        loop.quit();
    };
    const auto tooLarge = [&](qint64 bytes) { return bytes > options.maxBytes; };

    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        // Each hop is checked against the original address, not the previous hop.
        if (redirectAllowed(url, target)) {
            emit reply->redirectAllowed();
        } else {
            result.redirectTarget = target;
            stop(DownloadError::ForeignRedirect);
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // This only catches lengths the server announces; bodies without a length header are
        // caught as they arrive.
        if (length.isValid() && tooLarge(length.toLongLong()))
            stop(DownloadError::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (stopped != DownloadError::None)
            return;
        const QByteArray piece = reply->readAll();
        // With the default 50 MiB limit, 49 MiB already held plus a 2 MiB piece stops the
        // transfer, and the piece is not appended.
        if (tooLarge(body.size() + piece.size()))
            stop(DownloadError::TooLarge);
        else
            body.append(piece);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(DownloadError::TimedOut); });
    // A negative timeout becomes 0, which fires on the loop's first pass.
    deadline.start(std::max(0, options.timeoutMs));

    // A reply that has already finished will not signal again, so the loop would only end at the
    // deadline.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    // Bytes still buffered when the reply finished are read here, under the same limit.
    if (stopped == DownloadError::None && reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (tooLarge(body.size() + rest.size()))
            stopped = DownloadError::TooLarge;
        else
            body.append(rest);
    }

    // The stop reason is checked first, so the error set off by aborting does not hide why the
    // transfer was stopped.
    if (stopped != DownloadError::None) {
        result.error = stopped;
    } else if (result.httpStatus >= 300 || reply->error() == QNetworkReply::TooManyRedirectsError ||
               reply->error() == QNetworkReply::InsecureRedirectError) {
        result.error = DownloadError::HttpStatus;
    } else if (reply->error() != QNetworkReply::NoError) {
        // Headers came, so the server was reached: the connection broke off in the body.
        result.error = result.httpStatus != 0 ? DownloadError::Incomplete : DownloadError::Network;
    } else if (result.httpStatus < 200) {
        result.error = DownloadError::HttpStatus;
    } else if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
               length.isValid() && length.toLongLong() != body.size()) {
        result.error = DownloadError::Incomplete;
    }

    if (!result.ok())
        body.clear();
    // On failure the size is 0, because the body was cleared just above.
    result.size = body.size();
    return result;
}

DownloadResult DownloadToFile(const QString& address, const QString& targetPath,
                              const DownloadOptions& options)
{
    QByteArray body;
    DownloadResult result = DownloadBytes(address, body, options);
    if (!result.ok())
        return result;

    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    if (!SaveFileBytes(body, targetPath))
        result.error = DownloadError::CannotWrite;
    return result;
}
