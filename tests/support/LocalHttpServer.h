#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for tests that download: each path gets a scripted answer,
// every other path a 404 page. It lives on the test's own thread, so a download's local event
// loop serves it too. Every connection is closed after its answer, except a stalled one.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer();

    // "http://127.0.0.1:<port>" followed by the path.
    QString address(const QString& path) const;
    quint16 port() const { return server_.serverPort(); }

    // The body with the status; withLength false leaves out Content-Length, so the body ends
    // where the connection does.
    void serve(const QString& path, const QByteArray& body, int status = 200,
               const QByteArray& contentType = "application/octet-stream", bool withLength = true);
    void redirect(const QString& path, const QString& location);
    // The headers announce the whole body, but only its first bytes come before the close.
    void serveTruncated(const QString& path, const QByteArray& body, qint64 sentBytes);
    // The request is read and never answered.
    void stall(const QString& path);

    // How often the path was asked for.
    int requests(const QString& path) const { return requests_.value(path); }

private:
    struct Answer {
        QByteArray bytes;
        bool stall = false;
    };
    void accept();
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    QHash<QString, int> requests_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
