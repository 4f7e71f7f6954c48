#include "platform/SharedFile.h"

#include "platform/linux/FileStampOf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Linux has no sharing modes on open, so readers and writers agree through advisory flock()
// locks: a reader holds a shared lock, a writer an exclusive one on the file it replaces. Every
// copy of the program on this machine takes them, which is what keeps the copies apart.

namespace platform {
namespace {
const QLatin1String saveMark(".vermelo-save.");
constexpr int saveSuffixLength = 6;

FileAccess failureOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileAccess::Missing;
    case EINTR:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EAGAIN:
    case ETXTBSY:
        return FileAccess::Busy;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileAccess::Denied;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return FileAccess::NotAFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileAccess::NoRoom;
    default:
        return FileAccess::Failed;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int fd_;
};

// What the name stands for, before anything is opened: opening a FIFO waits for a writer, and
// opening a device may act on it.
FileAccess examine(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return failureOf(errno);
    return S_ISREG(info.st_mode) ? FileAccess::Done : FileAccess::NotAFile;
}

// Opens an existing regular file without ever waiting: O_NONBLOCK keeps a FIFO that took the
// file's place after the check from stopping the program in open().
FileAccess openRegular(const QByteArray& path, int flags, int& fd)
{
    fd = -1;
    if (const FileAccess kind = examine(path); kind != FileAccess::Done)
        return kind;
    fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failureOf(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return FileAccess::NotAFile;
    }
    // Reads and writes of a regular file never wait anyway; clearing the flag keeps it that way
    // on file systems that would honour it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return FileAccess::Done;
}

FileAccess openLocked(const QString& path, int lockKind, int& fd, int flags = O_RDONLY)
{
    const FileAccess opened = openRegular(QFile::encodeName(path), flags, fd);
    if (opened != FileAccess::Done)
        return opened;
    int result = 0;
    do {
        result = ::flock(fd, lockKind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return FileAccess::Done;
    const FileAccess failure = errno == EWOULDBLOCK ? FileAccess::Busy : FileAccess::Failed;
    ::close(fd);
    fd = -1;
    return failure;
}

FileAccess writeAll(int fd, QByteArrayView bytes, bool durable = true)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return failureOf(errno);
        }
        written += put;
    }
    if (!durable)
        return FileAccess::Done;
    return ::fsync(fd) == 0 ? FileAccess::Done : failureOf(errno);
}

QString saveSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < saveSuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// A new temporary file beside the target, open for writing, with the target's permissions when
// it exists.
FileAccess createSaveFile(const QString& target, const struct stat* existing, QByteArray& tempPath, int& fd)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath =
            QFile::encodeName(info.path() + QLatin1String("/.") + info.fileName() + saveMark + saveSuffix());
        fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            if (existing)
                ::fchmod(fd, existing->st_mode & 07777);
            return FileAccess::Done;
        }
        if (errno != EEXIST)
            break;
    }
    const FileAccess failure = errno == EEXIST ? FileAccess::Failed : failureOf(errno);
    // The folder itself missing is a failure of the save, not a missing file.
    return failure == FileAccess::Missing ? FileAccess::Failed : failure;
}

FileAccess writeInPlace(const QByteArray& target, QByteArrayView bytes)
{
    int fd = -1;
    const FileAccess opened = openRegular(target, O_WRONLY, fd);
    if (opened != FileAccess::Done)
        return opened;
    const Descriptor closer(fd);
    if (::ftruncate(fd, 0) != 0)
        return failureOf(errno);
    return writeAll(fd, bytes);
}

// A symbolic link keeps pointing at the list: the file it names is the one replaced.
QString finalTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}
} // namespace

FileAccess readWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    int fd = -1;
    const FileAccess opened = openLocked(path, LOCK_SH, fd);
    if (opened != FileAccess::Done)
        return opened;
    const Descriptor closer(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failureOf(errno);

    // One byte more than the file holds, so that the read which finds the end needs no growing.
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(filled + 65536);
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const FileAccess failure = failureOf(errno);
            bytes.clear();
            return failure == FileAccess::Busy ? FileAccess::Failed : failure;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return FileAccess::Done;
}

static FileAccess replaceWhole(const QString& path, QByteArrayView bytes, bool durable)
{
    const QString target = finalTarget(path);
    const WriterHold hold(target);
    switch (hold.state()) {
    case FileAccess::Done:
    case FileAccess::Missing:
    case FileAccess::Denied: // a file this user may write but not read is still written
        break;
    default:
        // Busy, or a name that is no file to write (a folder, a FIFO, a symbolic link loop).
        return hold.state();
    }

    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;

    QByteArray tempPath;
    int fd = -1;
    const FileAccess created = createSaveFile(target, exists ? &existing : nullptr, tempPath, fd);
    if (created != FileAccess::Done)
        return created;
    FileAccess written = FileAccess::Done;
    {
        const Descriptor closer(fd);
        written = writeAll(fd, bytes, durable);
    }
    if (written != FileAccess::Done) {
        ::unlink(tempPath.constData());
        return written;
    }
    if (::rename(tempPath.constData(), targetName.constData()) == 0)
        return FileAccess::Done;
    const int renameError = errno;
    ::unlink(tempPath.constData());
    if (exists && (renameError == EACCES || renameError == EPERM))
        return writeInPlace(targetName, bytes);
    return failureOf(renameError);
}

FileAccess replaceWholeFile(const QString& path, QByteArrayView bytes)
{
    return replaceWhole(path, bytes, true);
}

FileAccess replaceWholeFileTransient(const QString& path, QByteArrayView bytes)
{
    return replaceWhole(path, bytes, false);
}

bool isSaveFileName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.vermelo-save\\.[A-Za-z0-9]{%1}$").arg(saveSuffixLength),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int removeStaleSaveFiles(const QString& folder, int olderThanSeconds)
{
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-olderThanSeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*") + saveMark + QLatin1Char('*')},
                                   QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo& entry : entries) {
        if (!isSaveFileName(entry.fileName()) || entry.isSymLink())
            continue;
        struct stat info {};
        const QByteArray name = QFile::encodeName(entry.filePath());
        if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (entry.lastModified().toUTC() >= limit)
            continue;
        if (::unlink(name.constData()) == 0)
            ++removed;
    }
    return removed;
}

std::optional<FileStamp> overwriteInPlace(const QString& path, const FileStamp& expected,
                                          QByteArrayView bytes)
{
    if (!expected.exists)
        return std::nullopt;
    int fd = -1;
    if (openLocked(path, LOCK_EX, fd, O_WRONLY) != FileAccess::Done)
        return std::nullopt;
    const Descriptor closer(fd);
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !fileStampOf(before).sameAs(expected))
        return std::nullopt;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written),
                                     static_cast<off_t>(written));
        if (put < 0 && errno == EINTR)
            continue;
        // A write cut short leaves a file that no stamp describes: the caller replaces it whole.
        if (put <= 0)
            return std::nullopt;
        written += put;
    }
    if (bytes.size() < before.st_size && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return std::nullopt;
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return std::nullopt;
    return fileStampOf(after);
}

WriterHold::WriterHold(const QString& path)
{
    int fd = -1;
    state_ = openLocked(path, LOCK_EX, fd);
    handle_ = fd;
}

WriterHold::~WriterHold()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

} // namespace platform
