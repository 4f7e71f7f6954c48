/*
 * Serves canned HTTP/1.1 replies on a local TCP port. serve, redirect, serveTruncated and stall
 * store a reply per path in answers_, and accept wires each connection to answer. answer reads
 * until the end of the headers, counts the request for its path, and then sends the stored bytes
 * or a 404 and closes.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        // Any other code gets the generic phrase "Status".
        return "Status";
    }
}

QByteArray headers(int status, const QByteArray& contentType, qint64 length, const QByteArray& extra = {})
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    text += "Content-Type: " + contentType + "\r\n";
    // A negative length leaves out Content-Length, so the client reads the body until the
    // connection closes.
    if (length >= 0)
        text += "Content-Length: " + QByteArray::number(length) + "\r\n";
    return text + extra + "Connection: close\r\n\r\n";
}
} // namespace

LocalHttpServer::LocalHttpServer()
{
    // LocalHost with no port asks the system for a free one, which address() puts into the URL.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

QString LocalHttpServer::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalHttpServer::serve(const QString& path, const QByteArray& body, int status,
                            const QByteArray& contentType, bool withLength)
{
    answers_[path] = {headers(status, contentType, withLength ? body.size() : -1) + body};
}

void LocalHttpServer::redirect(const QString& path, const QString& location)
{
    answers_[path] = {headers(302, "text/plain", 0, "Location: " + location.toUtf8() + "\r\n")};
}

void LocalHttpServer::serveTruncated(const QString& path, const QByteArray& body, qint64 sentBytes)
{
    // Content-Length promises the whole body, but only the first sentBytes follow. For example, a
    // 1000-byte body with sentBytes 400 announces 1000 and sends 400 before closing.
    answers_[path] = {headers(200, "application/octet-stream", body.size()) + body.left(sentBytes)};
}

// A stalled path gets no bytes, and its connection stays open.
void LocalHttpServer::stall(const QString& path) { answers_[path] = {QByteArray(), true}; }

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Each socket is parented to the server, so any sockets left over are deleted with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    // pending_ collects a socket's request across readyRead calls until the blank line that ends
    // the headers arrives.
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> firstLine = request.left(request.indexOf("\r\n")).split(' ');
    // From "GET /a HTTP/1.1" the second field "/a" is the path; a line without a space gives an
    // empty path.
    const QString path = firstLine.size() > 1 ? QString::fromUtf8(firstLine.at(1)) : QString();
    request.clear();
    // The request is counted before the stall check, so stalled requests count too.
    ++requests_[path];

    const auto found = answers_.constFind(path);
    if (found != answers_.cend() && found->stall)
        return;
    const QByteArray notFound = "<html><body>404</body></html>";
    socket->write(found != answers_.cend() ? found->bytes
                                           : headers(404, "text/html", notFound.size()) + notFound);
    // disconnectFromHost sends what was written before closing, as the "Connection: close" header
    // announced.
    socket->disconnectFromHost();
}
