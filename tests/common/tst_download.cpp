/*
 * Tests DownloadToFile and DownloadBytes against a LocalHttpServer whose routes are registered
 * once in initTestCase and shared by all tests. The data-driven downloadToFile table pairs each
 * route with the expected DownloadError, HTTP status and bytes left at the target. The target is
 * first filled with "OLD", so a failed download can be seen to leave it untouched. Further tests
 * check the reported redirect target and content type, creation of missing folders, and a target
 * path blocked by a folder.
 */
#include "common/Download.h"

#include "LocalHttpServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(DownloadError)

namespace {
// Qt reports a status of its own choosing when it gives up on a redirect chain.
constexpr int AnyStatus = -1;
// The explicit length of 21 keeps the embedded zero byte and everything after it, which a plain
// C-string constructor would drop.
const QByteArray Body("MZ\x00\x01 the whole file \xFF", 21);

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file yields "<missing>", which never equals an expected body, not even an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class TestDownload : public QObject {
    Q_OBJECT

    LocalHttpServer server;
    // Holds a 3000 ms timeout and a 1000-byte limit, so /at-limit's 1000 bytes pass while /big's
    // 1001 fail.
    DownloadOptions options{3000, 1000};

    // An address no server listens on: a port that was free a moment ago.
    static QString refusedAddress()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        // Closing the probe frees the port again, so a connection to it is refused.
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/file").arg(port);
    }

private slots:
    void initTestCase()
    {
        // A zero port means the server is not listening, and every later test depends on it.
        QVERIFY(server.port() != 0);
        server.serve("/file", Body);
        server.serve("/empty", QByteArray());
        server.serve("/page", "<html>busy</html>", 200, "text/html; charset=utf-8");
        server.serve("/error500", "oops", 500, "text/plain");
        server.redirect("/moved", "/file");
        server.redirect("/moved-absolute", server.address("/file"));
        server.redirect("/away", QStringLiteral("http://localhost:%1/file").arg(server.port()));
        server.redirect("/loop", "/loop");
        server.serve("/big", QByteArray(1001, 'x'));
        // The trailing false serves the body unannounced, as the row names say, so the 1000-byte
        // limit must be caught while the 5000 bytes arrive.
        server.serve("/big-unannounced", QByteArray(5000, 'x'), 200, "application/octet-stream", false);
        server.serve("/at-limit", QByteArray(1000, 'y'));
        server.serve("/unannounced", Body, 200, "application/octet-stream", false);
        server.serveTruncated("/cut", QByteArray(800, 'z'), 300);
        server.stall("/slow");
    }

    void downloadToFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<DownloadError>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("saved");

        const auto row = [](const char* name, const QString& address, DownloadError error, int status,
                            const QByteArray& saved = QByteArray("OLD"), int timeoutMs = 3000) {
            QTest::newRow(name) << address << timeoutMs << error << status << saved;
        };
        using E = DownloadError;
        row("whole body", "/file", E::None, 200, Body);
        row("empty body gives an empty file", "/empty", E::None, 200, QByteArray());
        row("body up to the limit", "/at-limit", E::None, 200, QByteArray(1000, 'y'));
        row("body ended by the close", "/unannounced", E::None, 200, Body);
        row("redirect within the site", "/moved", E::None, 200, Body);
        row("absolute redirect within the site", "/moved-absolute", E::None, 200, Body);
        row("not found", "/missing", E::HttpStatus, 404);
        row("server error", "/error500", E::HttpStatus, 500);
        row("redirect to another host", "/away", E::ForeignRedirect, 302);
        // The status is not checked for this row, because Qt picks it when it abandons the loop.
        row("endless redirects", "/loop", E::HttpStatus, AnyStatus);
        row("announced body over the limit", "/big", E::TooLarge, 200);
        row("unannounced body over the limit", "/big-unannounced", E::TooLarge, 200);
        row("connection closed half-way", "/cut", E::Incomplete, 200);
        // A 300 ms timeout keeps the stalled request short, and 0 stands for no response at all.
        row("server never answers", "/slow", E::TimedOut, 0, "OLD", 300);
        row("no server", "refused", E::Network, 0);
        row("not a web address", "ftp://127.0.0.1/file", E::InvalidAddress, 0);
        row("no address", "", E::InvalidAddress, 0);
    }

    void downloadToFile()
    {
        QFETCH(QString, address);
        QFETCH(int, timeoutMs);
        QFETCH(DownloadError, error);
        QFETCH(int, status);
        QFETCH(QByteArray, saved);

        // Paths starting with a slash are resolved against the local server, and "refused" is
        // swapped for a dead port.
        if (address.startsWith(u'/'))
            address = server.address(address);
        else if (address == u"refused")
            address = refusedAddress();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath("netrenew.exe");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD");
        old.close();

        // Only the timeout varies per row, while the byte limit stays the fixture's 1000.
        const DownloadResult result = DownloadToFile(address, target, {timeoutMs, options.maxBytes});

        QCOMPARE(result.error, error);
        if (status != AnyStatus)
            QCOMPARE(result.httpStatus, status);
        QCOMPARE(readFile(target), saved);
        // A failure leaves no partial file beside the target.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"netrenew.exe"});
    }

    void reportsTheRefusedRedirectAndTheContentType()
    {
        QByteArray body;
        // "localhost" is this same server under another name: a followed redirect would show.
        const int fileRequests = server.requests("/file");
        // The cross-host redirect is reported, not followed, so /file's request count stays the
        // same.
        const DownloadResult away = DownloadBytes(server.address("/away"), body, options);
        QCOMPARE(away.redirectTarget.host(), QStringLiteral("localhost"));
        QVERIFY(body.isEmpty());
        QCOMPARE(server.requests("/file"), fileRequests);
        const DownloadResult page = DownloadBytes(server.address("/page"), body, options);
        QVERIFY(page.ok());
        QCOMPARE(page.contentType, QStringLiteral("text/html; charset=utf-8"));
        // 17 is the length of "<html>busy</html>".
        QCOMPARE(page.size, 17);
    }

    void createsMissingFolders()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath("a/b/netrenew.exe");
        // Neither a nor b exists in the fresh temporary folder, so both must be created.
        QVERIFY(DownloadToFile(server.address("/file"), target, options).ok());
        QCOMPARE(readFile(target), Body);
    }

    void unwritableTargetFails()
    {
        QTemporaryDir folder;
        // A folder stands where the file should go.
        QVERIFY(QDir(folder.path()).mkpath("netrenew.exe"));
        const DownloadResult result =
            DownloadToFile(server.address("/file"), folder.filePath("netrenew.exe"), options);
        QCOMPARE(result.error, DownloadError::CannotWrite);
        // The blocking folder stays in place instead of being replaced by the download.
        QVERIFY(QFileInfo(folder.filePath("netrenew.exe")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
