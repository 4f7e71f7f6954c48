/*
 * Verifies the updater file on disk against the signature kept beside it before every launch.
 * CheckUpdater reads both files with size limits and calls SignatureValid. StartUpdater launches
 * only a Valid file, and StartUpdaterIfAllowed adds the working-copy, consent and presence
 * conditions. StartRefused and StartRefusalText decide whether the user is told, and with what
 * words.
 */
#include "updater/UpdaterStart.h"

#include "updater/Signature.h"
#include "updater/UpdaterFiles.h"

#include <QFile>

namespace {
// No updater comes near this; a larger file is not read into memory to be checked.
constexpr qint64 MaxUpdaterBytes = 256 * 1024 * 1024;

bool readWhole(const QString& path, qint64 limit, QByteArray& bytes)
{
    QFile file(path);
    // The size is checked right after opening, so an oversized file is refused without being read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return false;
    bytes = file.readAll();
    // readAll reports errors only through error(), not through its result.
    return file.error() == QFileDevice::NoError;
}

} // namespace

UpdaterCheck CheckUpdater(const QString& filePath, const QByteArray& publicKey)
{
    if (!QFile::exists(filePath))
        return UpdaterCheck::FileMissing;
    const QString signaturePath = SignaturePathOf(filePath);
    if (!QFile::exists(signaturePath))
        return UpdaterCheck::SignatureMissing;
    QByteArray data, signature;
    // The signature limit is one above its length: a 65-byte file is read and then called damaged,
    // while 66 bytes or more is refused as Unreadable.
    if (!readWhole(filePath, MaxUpdaterBytes, data) ||
        !readWhole(signaturePath, SignatureBytes + 1, signature))
        return UpdaterCheck::Unreadable;
    if (signature.size() != SignatureBytes)
        return UpdaterCheck::SignatureDamaged;
    return SignatureValid(data, signature, publicKey) ? UpdaterCheck::Valid : UpdaterCheck::SignatureWrong;
}

UpdaterCheck StartUpdater(const QStringList& arguments, const QByteArray& publicKey, const Launcher& launch)
{
    const QString path = UpdaterFilePath();
    const UpdaterCheck check = CheckUpdater(path, publicKey);
    if (check == UpdaterCheck::Valid) {
        // Execute permission is added only after the check has passed.
        MakeExecutable(path);
        launch(path, arguments);
    }
    return check;
}

std::optional<UpdaterCheck> StartUpdaterIfAllowed(bool workingCopy, bool updatesAllowed,
                                                  const QByteArray& publicKey, const Launcher& launch)
{
    // Any unmet condition gives nullopt rather than FileMissing, so an absent updater at start-up
    // leaves nothing to report.
    if (!workingCopy || !updatesAllowed || !QFile::exists(UpdaterFilePath()))
        return std::nullopt;
    return StartUpdater({QStringLiteral("/hide")}, publicKey, launch);
}

bool StartRefused(UpdaterCheck check)
{
    // The four failures of the check itself count as refusals; Valid and FileMissing do not.
    return check != UpdaterCheck::Valid && check != UpdaterCheck::FileMissing;
}

QString StartRefusalCaption() { return QStringLiteral("Запуск отклонен!"); }

QString StartRefusalText(UpdaterCheck check)
{
    // This is the signature's local name, netrenew.exe.sig, unlike the web name used in the
    // download messages.
    const QString signatureName = SignaturePathOf(UpdaterFileName());
    QString reason;
    switch (check) {
    case UpdaterCheck::Valid:
    case UpdaterCheck::FileMissing:
        // Empty text for the two results that StartRefused does not count as refusals.
        return QString();
    case UpdaterCheck::Unreadable:
        reason = QStringLiteral("файл или его подпись не удалось прочитать.");
        break;
    case UpdaterCheck::SignatureMissing:
        reason = QStringLiteral("рядом с ней нет файла подписи \"%1\".").arg(signatureName);
        break;
    case UpdaterCheck::SignatureDamaged:
        reason = QStringLiteral("файл подписи \"%1\" поврежден.").arg(signatureName);
        break;
    case UpdaterCheck::SignatureWrong:
        reason = QStringLiteral("подпись не подходит к файлу: он изменен или подписан не автором программы.");
        break;
    }
    return QStringLiteral(
               "Программа обновлений \"%1\" не запущена: она не прошла проверку подлинности.\r\n\r\n"
               "Причина: %2\r\n\r\nЗагрузите программу обновлений заново.")
        .arg(UpdaterFileName(), reason);
}
