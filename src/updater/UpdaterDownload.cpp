/*
 * Downloads the updater into memory, fetches its detached signature and verifies it against the
 * configured public key. Only then does it write the signature and the file into the program
 * folder. FetchUpdater fills an UpdaterFetch whose address and transfer describe whichever
 * download failed, and transferReason reads them to name the cause. FetchMessage turns the verdict
 * into the caption, text and kind shown to the user. RemoveUpdater deletes both kept files and
 * then waits with user input held back.
 */
#include "updater/UpdaterDownload.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/TextRoutines.h"
#include "updater/Signature.h"
#include "updater/UpdaterFiles.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {
// A signature is 64 bytes; a server that sends much more is not sending one.
constexpr qint64 MaxSignatureDownload = 4096;

// Either the server labels the body as HTML, or its first 512 bytes, trimmed and lowercased, open
// like an HTML document.
bool looksLikeWebPage(const QByteArray& body, const QString& contentType)
{
    if (contentType.startsWith(u"text/html", Qt::CaseInsensitive))
        return true;
    const QByteArray start = body.left(512).trimmed().toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html");
}

// Puts the checked file and its signature in place: the signature first, so that an updater
// in place always has one beside it. Both are saved as every file of the program is: a link
// planted under either name is replaced, never written through.
bool putInPlace(const QString& target, const QByteArray& data, const QByteArray& signature)
{
    const QString signaturePath = SignaturePathOf(target);
    // The old file is removed first, so an old updater is never left standing beside the new
    // signature if a later write fails.
    QFile::remove(target);
    if (!SaveFileBytes(signature, signaturePath))
        return false;
    if (!SaveFileBytes(data, target)) {
        // The signature is dropped again when the file could not be written, so no lone signature
        // stays without a file.
        QFile::remove(signaturePath);
        return false;
    }
    MakeExecutable(target);
    return true;
}

QString hostOf(const QString& address)
{
    const QString host = QUrl(address).host();
    // QUrl gives no host for text that is not a URL, so the whole text is shown instead.
    return host.isEmpty() ? address : host;
}

QString transferReason(const UpdaterFetch& fetch, const UpdaterDownloadOptions& options)
{
    const DownloadResult& result = fetch.transfer;
    switch (result.error) {
    case DownloadError::None:
        return QString();
    case DownloadError::InvalidAddress:
        return QStringLiteral("адрес \"%1\" не является Интернет-адресом (http:// или https://).")
            .arg(fetch.address);
    case DownloadError::Network:
        return QStringLiteral("нет связи с сайтом \"%1\".").arg(hostOf(fetch.address));
    case DownloadError::HttpStatus:
        // A 404 names the address; any other status gives only its number.
        if (result.httpStatus == 404)
            return QStringLiteral("на сайте нет файла \"%1\" (ошибка 404).").arg(fetch.address);
        return QStringLiteral("сайт ответил ошибкой %1.").arg(result.httpStatus);
    case DownloadError::ForeignRedirect:
        return QStringLiteral("сайт перенаправил загрузку на другой сайт (\"%1\"), а это не допускается.")
            .arg(result.redirectTarget.host());
    case DownloadError::TooLarge:
        // The limit named is options.transfer.maxBytes, counted with the three Russian noun forms.
        return QStringLiteral("файл больше допустимых %1.")
            .arg(CountText(options.transfer.maxBytes, QStringLiteral("байт"), QStringLiteral("байта"),
                           QStringLiteral("байт")));
    case DownloadError::TimedOut:
        return QStringLiteral("загрузка не закончилась за отведенное время.");
    case DownloadError::Incomplete:
        return QStringLiteral("связь прервалась, файл получен не полностью.");
    case DownloadError::CannotWrite:
        return QStringLiteral("не удалось записать файл в папку программы.");
    }
    // Reached only for a value outside the listed cases.
    return QString();
}
} // namespace

bool UpdaterPresent() { return QFile::exists(UpdaterFilePath()); }

bool RemoveUpdater(int settlePauseMs)
{
    const QString path = UpdaterFilePath();
    QFile::remove(path);
    QFile::remove(SignaturePathOf(path));
    // A local event loop runs timers and other events for the pause but excludes user input, so
    // the window takes no clicks while the deletion settles.
    if (settlePauseMs > 0) {
        QEventLoop loop;
        QTimer::singleShot(settlePauseMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Success is judged by the updater file alone, not by its signature.
    return !QFile::exists(path);
}

UpdaterFetch FetchUpdater(const QString& folder, const UpdaterDownloadOptions& options)
{
    // An empty name and an empty local path give the updater's file name, its download name on the
    // web and its place in the program folder.
    const DownloadPaths paths = MakeDownloadPaths(folder, QString(), QString());
    UpdaterFetch fetch;
    fetch.address = paths.address;
    // The file stays in memory until its signature has been checked: nothing of it reaches the
    // program folder before, not even under a temporary name another user could plant.
    QByteArray data;
    fetch.transfer = DownloadBytes(paths.address, data, options.transfer);
    if (!fetch.transfer.ok()) {
        fetch.verdict = FetchVerdict::TransferFailed;
        return fetch;
    }
    if (data.isEmpty()) {
        fetch.verdict = FetchVerdict::Empty;
        return fetch;
    }
    // This is judged now but used only when the signature fails, so an HTML body is reported as a
    // web page rather than as a signature problem.
    const bool webPage = looksLikeWebPage(data, fetch.transfer.contentType);

    // The signature address is the download name plus .sig; for netrenew.exe that is
    // netrenew.ex.sig in the folder.
    const QString signatureAddress = paths.address + QStringLiteral(".sig");
    QByteArray signature;
    const DownloadResult signatureTransfer =
        DownloadBytes(signatureAddress, signature, {options.transfer.timeoutMs, MaxSignatureDownload});
    if (!signatureTransfer.ok()) {
        fetch.verdict = webPage ? FetchVerdict::WebPage : FetchVerdict::SignatureNotFetched;
        // From here the fetch describes the signature download, and FetchMessage reports on that
        // transfer.
        fetch.address = signatureAddress;
        fetch.transfer = signatureTransfer;
        return fetch;
    }
    // A body of the wrong length is reported as damaged rather than being passed to
    // SignatureValid.
    if (signature.size() != SignatureBytes) {
        fetch.verdict = webPage ? FetchVerdict::WebPage : FetchVerdict::SignatureDamaged;
        return fetch;
    }
    if (!SignatureValid(data, signature, options.publicKey)) {
        fetch.verdict = webPage ? FetchVerdict::WebPage : FetchVerdict::SignatureWrong;
        return fetch;
    }
    // Reached only with a verified file; paths.localPath is the updater's path in the program
    // folder.
    if (!putInPlace(paths.localPath, data, signature)) {
        fetch.verdict = FetchVerdict::CannotSave;
        return fetch;
    }
    fetch.verdict = FetchVerdict::Saved;
    // The size is set only for a saved file and stays 0 in every other verdict.
    fetch.size = data.size();
    return fetch;
}

UpdaterMessage FetchMessage(const UpdaterFetch& fetch, const UpdaterDownloadOptions& options)
{
    const QString failed = QStringLiteral("Ошибка загрузки!");
    const QString notUpdated = QStringLiteral("К сожалению, программу обновлений не удалось обновить.");
    // Every authenticity failure shares this caption and MessageError. Plain download failures use
    // MessageInformation.
    const auto refused = [&](const QString& reason) {
        return UpdaterMessage{
            QStringLiteral("Обновление отклонено!"),
            QStringLiteral("Загруженная программа обновлений не прошла проверку подлинности, "
                           "поэтому она не сохранена и не будет запущена.\r\n\r\nПричина: %1")
                .arg(reason),
            MessageError};
    };
    // This is the signature's name on the web, for example netrenew.ex.sig, not the local name
    // used before a start.
    const QString signatureName = DownloadNameOf(UpdaterFileName()) + QStringLiteral(".sig");

    switch (fetch.verdict) {
    case FetchVerdict::Saved:
        return {QStringLiteral("Загрузка завершена!"),
                QStringLiteral("Размер файла: %1")
                    .arg(CountText(fetch.size, QStringLiteral("байт"), QStringLiteral("байта"),
                                   QStringLiteral("байт"))),
                MessageInformation};
    case FetchVerdict::TransferFailed:
        return {failed,
                QStringLiteral("%1\r\n\r\nПричина: %2").arg(notUpdated, transferReason(fetch, options)),
                MessageInformation};
    case FetchVerdict::Empty:
        return {failed, QStringLiteral("%1\r\n\r\nПричина: сайт прислал пустой файл.").arg(notUpdated),
                MessageInformation};
    case FetchVerdict::CannotSave:
        return {
            failed,
            QStringLiteral("%1\r\n\r\nПричина: не удалось записать файл в папку программы.").arg(notUpdated),
            MessageInformation};
    case FetchVerdict::WebPage:
        return refused(QStringLiteral("вместо программы обновлений сайт прислал веб-страницу."));
    case FetchVerdict::SignatureNotFetched:
        // A 404 on the signature means it is absent. Other failures reuse transferReason on the
        // signature's own transfer, since the fetch now holds that address.
        if (fetch.transfer.error == DownloadError::HttpStatus && fetch.transfer.httpStatus == 404)
            return refused(QStringLiteral("на сайте нет ее подписи \"%1\".").arg(signatureName));
        return refused(QStringLiteral("ее подпись \"%1\" не удалось загрузить: %2")
                           .arg(signatureName, transferReason(fetch, options)));
    case FetchVerdict::SignatureDamaged:
        return refused(QStringLiteral("ее подпись \"%1\" повреждена.").arg(signatureName));
    case FetchVerdict::SignatureWrong:
        return refused(
            QStringLiteral("подпись не подходит к файлу: он изменен или подписан не автором программы."));
    }
    // Reached only for a verdict outside the listed cases.
    return {failed, notUpdated, MessageInformation};
}
