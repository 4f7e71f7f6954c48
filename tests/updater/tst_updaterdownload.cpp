/*
 * Exercises fetching and starting the updater without any window. FetchUpdater downloads the file
 * and the .sig beside it from a local HTTP server, checks the signature against the maker's key
 * and saves both into the test's folder. FetchMessage turns each verdict into the caption and text
 * shown to the user. publish sets the server's answer for the file and for the signature
 * independently, and fetch_data pairs each combination with its expected verdict, caption and
 * reason. The remaining tests chain fetching with StartUpdater and RemoveUpdater.
 */
#include "common/Dialogs.h"
#include "updater/UpdaterDownload.h"
#include "updater/UpdaterStart.h"

#include "LocalHttpServer.h"
#include "TestFolder.h"
#include "TestSigner.h"
#include "Waits.h"

#include <QDir>
#include <QtTest>

Q_DECLARE_METATYPE(FetchVerdict)

namespace {
// The script writes its argument count and arguments into started.txt beside itself, so a test can
// see that it ran and with what.
const QByteArray Updater("#!/bin/sh\necho \"$# $*\" > \"$(dirname \"$0\")/started.txt\"\n");

enum class FileAnswer {
    Good,
    Tampered,
    Truncated,
    NotFound,
    ElsewhereRedirect,
    Slow,
    WebPage,
    Empty,
    TooLarge
};
enum class SignatureAnswer { Good, NotFound, OtherKey, Damaged, Slow };

QStringList updaterFiles(const TestFolder& folder)
{
    return QDir(folder.path()).entryList({"netrenew*"}, QDir::Files | QDir::Hidden);
}
} // namespace

Q_DECLARE_METATYPE(FileAnswer)
Q_DECLARE_METATYPE(SignatureAnswer)

class TestUpdaterDownload : public QObject {
    Q_OBJECT

    TestSigner maker;
    TestSigner stranger;
    LocalHttpServer server;

    // The same layout the window tests use: a timeout in milliseconds, a 64 KiB size cap, 0 and
    // the maker's key, with the timeout varied per row.
    UpdaterDownloadOptions options(int timeoutMs = 3000) const
    {
        return {{timeoutMs, 64 * 1024}, 0, maker.publicKey()};
    }

    void publish(FileAnswer file, SignatureAnswer signature)
    {
        const QString path = "/netrenew/netrenew.ex";
        switch (file) {
        case FileAnswer::Good:
            server.serve(path, Updater);
            break;
        case FileAnswer::Tampered:
            // Replacing one word changes the bytes, while the signature served stays the one for
            // the clean Updater.
            server.serve(path, QByteArray(Updater).replace("echo", "rm -rf"));
            break;
        case FileAnswer::Truncated:
            server.serveTruncated(path, Updater, 10);
            break;
        case FileAnswer::NotFound:
            server.serve(path, "<html>no</html>", 404, "text/html");
            break;
        case FileAnswer::ElsewhereRedirect:
            // Same server and path under the name localhost, so only the host name differs from
            // the one asked for; the download must refuse it as another site.
            server.redirect(path, QStringLiteral("http://localhost:%1%2").arg(server.port()).arg(path));
            break;
        case FileAnswer::Slow:
            server.stall(path);
            break;
        case FileAnswer::WebPage:
            server.serve(path, "<!DOCTYPE html><html><body>Домен продается</body></html>", 200,
                         "text/html; charset=utf-8");
            break;
        case FileAnswer::Empty:
            server.serve(path, QByteArray());
            break;
        case FileAnswer::TooLarge:
            // One byte over the 64 KiB cap set in options.
            server.serve(path, QByteArray(64 * 1024 + 1, 'x'));
            break;
        }
        const QString signaturePath = path + ".sig";
        switch (signature) {
        case SignatureAnswer::Good:
            // Every signature variant is made for the clean Updater, so a changed file fails even
            // with a good signature.
            server.serve(signaturePath, maker.sign(Updater));
            break;
        case SignatureAnswer::NotFound:
            server.serve(signaturePath, "<html>no</html>", 404, "text/html");
            break;
        case SignatureAnswer::OtherKey:
            server.serve(signaturePath, stranger.sign(Updater));
            break;
        case SignatureAnswer::Damaged:
            // Cut to its first 63 bytes, so it is no longer a whole signature.
            server.serve(signaturePath, maker.sign(Updater).left(63));
            break;
        case SignatureAnswer::Slow:
            server.stall(signaturePath);
            break;
        }
    }

private slots:
    void fetch_data()
    {
        QTest::addColumn<FileAnswer>("file");
        QTest::addColumn<SignatureAnswer>("signature");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<FetchVerdict>("verdict");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reason");

        using F = FileAnswer;
        using S = SignatureAnswer;
        using V = FetchVerdict;
        const QString failed = "Ошибка загрузки!";
        const QString refused = "Обновление отклонено!";
        QTest::newRow("signed by the maker")
            << F::Good << S::Good << 3000 << V::Saved << "Загрузка завершена!"
            << QString("Размер файла: %1 байт").arg(Updater.size());
        QTest::newRow("changed on the way") << F::Tampered << S::Good << 3000 << V::SignatureWrong << refused
                                            << "подпись не подходит к файлу";
        QTest::newRow("signed by someone else") << F::Good << S::OtherKey << 3000 << V::SignatureWrong
                                                << refused << "подписан не автором программы";
        QTest::newRow("no signature published") << F::Good << S::NotFound << 3000 << V::SignatureNotFetched
                                                << refused << "на сайте нет ее подписи \"netrenew.ex.sig\"";
        QTest::newRow("signature cut short")
            << F::Good << S::Damaged << 3000 << V::SignatureDamaged << refused << "повреждена";
        // Long enough for the file itself to come under load; the stalled signature takes all of it.
        QTest::newRow("signature never comes") << F::Good << S::Slow << 1500 << V::SignatureNotFetched
                                               << refused << "не закончилась за отведенное время";
        QTest::newRow("connection lost half-way")
            << F::Truncated << S::Good << 3000 << V::TransferFailed << failed << "файл получен не полностью";
        QTest::newRow("not on the site")
            << F::NotFound << S::Good << 3000 << V::TransferFailed << failed << "(ошибка 404)";
        QTest::newRow("sent to another host") << F::ElsewhereRedirect << S::Good << 3000 << V::TransferFailed
                                              << failed << "на другой сайт (\"localhost\")";
        // 300 ms lets the stalled file run out of time quickly.
        QTest::newRow("server too slow") << F::Slow << S::Good << 300 << V::TransferFailed << failed
                                         << "не закончилась за отведенное время";
        // A web page with no signature gets its own verdict, reported under the refusal caption
        // rather than as a transfer failure.
        QTest::newRow("a web page instead")
            << F::WebPage << S::NotFound << 3000 << V::WebPage << refused << "веб-страницу";
        QTest::newRow("empty reply") << F::Empty << S::Good << 3000 << V::Empty << failed << "пустой файл";
        QTest::newRow("larger than allowed") << F::TooLarge << S::Good << 3000 << V::TransferFailed << failed
                                             << "больше допустимых 65536 байт";
    }

    void fetch()
    {
        QFETCH(FileAnswer, file);
        QFETCH(SignatureAnswer, signature);
        QFETCH(int, timeoutMs);
        QFETCH(FetchVerdict, verdict);
        QFETCH(QString, caption);
        QFETCH(QString, reason);
        TestFolder folder;
        publish(file, signature);

        const UpdaterFetch fetch = FetchUpdater(server.address("/netrenew"), options(timeoutMs));

        QCOMPARE(fetch.verdict, verdict);
        const UpdaterMessage message = FetchMessage(fetch, options(timeoutMs));
        QCOMPARE(message.caption, caption);
        QVERIFY2(message.text.contains(reason), qPrintable(message.text));
        if (verdict == FetchVerdict::Saved) {
            QCOMPARE(updaterFiles(folder), (QStringList{"netrenew.exe", "netrenew.exe.sig"}));
            QCOMPARE(folder.read("netrenew.exe"), Updater);
            QCOMPARE(folder.read("netrenew.exe.sig"), maker.sign(Updater));
            // A saved updater is made executable for its owner.
            QVERIFY(QFile::permissions(folder.file("netrenew.exe")).testFlag(QFileDevice::ExeOwner));
            QCOMPARE(message.kind, quint8(MessageInformation));
        } else {
            // Nothing refused is kept, not even in part.
            QCOMPARE(updaterFiles(folder), QStringList());
            // No file with part in its name remains, so partial downloads are removed for every
            // failing verdict.
            QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter("part").isEmpty());
        }
        if (caption == u"Обновление отклонено!")
            QVERIFY(
                message.text.startsWith("Загруженная программа обновлений не прошла проверку подлинности"));
        if (caption == u"Ошибка загрузки!")
            QVERIFY(message.text.startsWith("К сожалению, программу обновлений не удалось обновить.\r\n"));
    }

    void refusedDownloadStartsNothing()
    {
        TestFolder folder;
        publish(FileAnswer::Tampered, SignatureAnswer::Good);
        QCOMPARE(FetchUpdater(server.address("/netrenew"), options()).verdict, FetchVerdict::SignatureWrong);
        int launches = 0;
        // Empty argument list; the refused fetch left no file, so StartUpdater reports FileMissing
        // and never calls the launcher.
        const UpdaterCheck check =
            StartUpdater({}, maker.publicKey(), [&](const QString&, const QStringList&) { ++launches; });
        QCOMPARE(check, UpdaterCheck::FileMissing);
        QCOMPARE(launches, 0);
    }

    void signedUpdaterIsSavedAndStarted()
    {
        TestFolder folder;
        publish(FileAnswer::Good, SignatureAnswer::Good);
        // A trailing slash on the folder address gives the same result as none.
        QCOMPARE(FetchUpdater(server.address("/netrenew/"), options()).verdict, FetchVerdict::Saved);

        // With no launcher given, a real process is started, so the result can only be observed
        // through the file the script writes.
        QCOMPARE(StartUpdater({"/hide"}, maker.publicKey()), UpdaterCheck::Valid);

        QTRY_VERIFY2_WITH_TIMEOUT(folder.read("started.txt").endsWith('\n'), "the updater did not start",
                                  EndToEndWaitMs);
        // One argument, /hide, as written by the script.
        QCOMPARE(folder.read("started.txt"), QByteArray("1 /hide\n"));
    }

    void replacesAnUpdaterInPlace()
    {
        TestFolder folder;
        folder.write("netrenew.exe", "old");
        folder.write("netrenew.exe.sig", "old signature");
        publish(FileAnswer::Good, SignatureAnswer::Good);
        // RemoveUpdater deletes both the file and its signature; 0 asks for no settle pause.
        QVERIFY(RemoveUpdater(0));
        QCOMPARE(updaterFiles(folder), QStringList());
        QCOMPARE(FetchUpdater(server.address("/netrenew"), options()).verdict, FetchVerdict::Saved);
        QCOMPARE(folder.read("netrenew.exe"), Updater);
    }

    void settlePauseIsBoundedAndLetsTimersRun()
    {
        TestFolder folder;
        bool ticked = false;
        // A zero-delay timer armed before the call fires during the 50 pause, showing that the
        // pause processes events instead of sleeping.
        QTimer::singleShot(0, this, [&] { ticked = true; });
        QVERIFY(RemoveUpdater(50));
        QVERIFY(ticked);
    }
};

QTEST_GUILESS_MAIN(TestUpdaterDownload)
#include "tst_updaterdownload.moc"
