#include "platform/SharedFile.h"

#include "platform/linux/FileStampOf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Linux has no sharing modes on open, so readers and writers agree through advisory flock()
// locks: a reader holds a shared lock, a writer an exclusive one on the file it replaces. Every
// copy of the program on this machine takes them, which is what keeps the copies apart.
//
// The program folder may be shared with other users, any of whom can put a symbolic link, a hard
// link, a FIFO or a folder where the program expects its file. Reads follow links; writes never
// go through a link that another user could have made (see followOwnLink), and every step of a
// save works inside the one folder it opened at the start, so a folder renamed or replaced by a
// link meanwhile cannot send a later step elsewhere.

namespace platform {
namespace {
const QLatin1String saveMark(".vermelo-save.");
constexpr int saveSuffixLength = 6;
// More links in a row than this is a circle; the kernel gives up at 40 too.
constexpr int mostLinksFollowed = 40;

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
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

FileAccess lockWithoutWaiting(int fd, int lockKind)
{
    int result = 0;
    do {
        result = ::flock(fd, lockKind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return FileAccess::Done;
    return errno == EWOULDBLOCK ? FileAccess::Busy : FileAccess::Failed;
}

FileAccess openLocked(const QString& path, int lockKind, int& fd, int flags = O_RDONLY)
{
    const FileAccess opened = openRegular(QFile::encodeName(path), flags, fd);
    if (opened != FileAccess::Done)
        return opened;
    const FileAccess locked = lockWithoutWaiting(fd, lockKind);
    if (locked != FileAccess::Done) {
        ::close(fd);
        fd = -1;
    }
    return locked;
}

FileAccess writeAll(int fd, QByteArrayView bytes, bool durable)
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

// The stamp of the file behind the descriptor, when the caller asked for one.
FileAccess reportStamp(int fd, FileStamp* stamp)
{
    if (!stamp)
        return FileAccess::Done;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failureOf(errno);
    *stamp = fileStampOf(info);
    return FileAccess::Done;
}

// Six letters from the system's random source: another user who sees the folder's names cannot
// work out the next one and put something there first.
QByteArray saveSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr quint64 letterCount = sizeof letters - 1;
    quint64 random = QRandomGenerator::system()->generate64();
    QByteArray suffix;
    for (int i = 0; i < saveSuffixLength; ++i) {
        suffix += letters[random % letterCount];
        random /= letterCount;
    }
    return suffix;
}

// A folder opened once for one save, and the name the save writes there.
struct Place {
    Descriptor folder;
    QByteArray folderPath; // as given, for the links that are relative to it
    QByteArray name;
    FileAccess state = FileAccess::Failed;
};

// Opens the folder of the path. The folder itself may be reached through links: the user chose
// where the program keeps its files.
void openPlace(const QByteArray& path, Place& place)
{
    const qsizetype slash = path.lastIndexOf('/');
    place.name = path.mid(slash + 1);
    place.folderPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    if (place.name.isEmpty() || place.name == "." || place.name == "..") {
        place.state = FileAccess::NotAFile;
        return;
    }
    place.folder.reset(::open(place.folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (place.folder.get() < 0) {
        // A missing folder is a failed save, not a missing file.
        const FileAccess failure = failureOf(errno);
        place.state = failure == FileAccess::Missing ? FileAccess::Failed : failure;
        return;
    }
    place.state = FileAccess::Done;
}

// Where a save to a symbolic link goes. A link that this user made, leading through links of this
// user's only to a regular file of this user's, is written through: the user keeps the file
// elsewhere on purpose. Any other link, and one that leads nowhere, is replaced by a regular file,
// and whatever it pointed at stays as it was. A link of this user's that leads to something other
// than a regular file (a folder, a device, round in a circle) is refused, as such a thing itself
// would be. Whose a file is, is its owner's number compared with this process's: root's right to
// write anything does not make another user's link root's own.
struct LinkVerdict {
    FileAccess refusal = FileAccess::Done;
    QByteArray target; // the file to write instead; empty: replace the link itself
    struct stat targetInfo {};
};

LinkVerdict followOwnLink(const Place& place, const struct stat& link)
{
    const uid_t user = ::geteuid();
    LinkVerdict verdict;
    if (link.st_uid != user)
        return verdict;
    QByteArray linkFolder = place.folderPath;
    char text[PATH_MAX];
    ssize_t length = ::readlinkat(place.folder.get(), place.name.constData(), text, sizeof text);
    for (int followed = 0; followed < mostLinksFollowed; ++followed) {
        if (length <= 0 || length == ssize_t(sizeof text))
            return verdict;
        QByteArray next(text, length);
        if (!next.startsWith('/'))
            next = linkFolder + '/' + next;
        struct stat info {};
        if (::lstat(next.constData(), &info) != 0)
            return verdict;
        if (info.st_uid != user)
            return verdict;
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode)) {
                verdict.refusal = FileAccess::NotAFile;
                return verdict;
            }
            verdict.target = next;
            verdict.targetInfo = info;
            return verdict;
        }
        const qsizetype slash = next.lastIndexOf('/');
        linkFolder = slash == 0 ? QByteArray("/") : next.left(slash);
        length = ::readlink(next.constData(), text, sizeof text);
    }
    verdict.refusal = FileAccess::Failed;
    return verdict;
}

// A new temporary file in the folder, open for writing: a name no one can guess, created here
// and now (O_EXCL), never a file or a link that was there before.
FileAccess createSaveFile(const Place& place, QByteArray& tempName, Descriptor& file)
{
    const QByteArray prefix = '.' + place.name;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempName = prefix + QByteArray(saveMark.data()) + saveSuffix();
        file.reset(::openat(place.folder.get(), tempName.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
        if (file.get() >= 0)
            return FileAccess::Done;
        if (errno != EEXIST)
            break;
    }
    const FileAccess failure = errno == EEXIST ? FileAccess::Failed : failureOf(errno);
    return failure == FileAccess::Missing ? FileAccess::Failed : failure;
}

// Writes into the file itself, which must still be the regular file seen before and have no
// other name: a hard link to it from elsewhere would carry the write out of the folder.
FileAccess writeInPlace(const Place& place, const struct stat& seen, QByteArrayView bytes, bool durable,
                        FileStamp* written)
{
    const Descriptor file(::openat(place.folder.get(), place.name.constData(),
                                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return errno == ELOOP ? FileAccess::Busy : failureOf(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failureOf(errno);
    if (!S_ISREG(info.st_mode) || !sameFile(info, seen))
        return FileAccess::Busy;
    if (info.st_nlink != 1)
        return FileAccess::Denied;
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    if (::ftruncate(file.get(), 0) != 0)
        return failureOf(errno);
    const FileAccess put = writeAll(file.get(), bytes, durable);
    return put == FileAccess::Done ? reportStamp(file.get(), written) : put;
}

FileAccess replaceAt(const Place& place, QByteArrayView bytes, bool durable, bool followLinks,
                     FileStamp* written);

FileAccess replaceThroughLink(const LinkVerdict& verdict, QByteArrayView bytes, bool durable,
                              FileStamp* written)
{
    Place target;
    openPlace(verdict.target, target);
    if (target.state != FileAccess::Done)
        return target.state;
    // The file found at the end of the links must still be the one there: a name swapped
    // meanwhile is looked at afresh on the next attempt.
    struct stat now {};
    if (::fstatat(target.folder.get(), target.name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(now.st_mode) || !sameFile(now, verdict.targetInfo) || now.st_uid != ::geteuid())
        return FileAccess::Busy;
    return replaceAt(target, bytes, durable, false, written);
}

// Gives the name in the folder exactly these bytes: a temporary file beside it takes its place in
// one step. A regular file there is held against other writers meanwhile, and its permissions go
// to the new file (read and write bits only: a list is never a program).
FileAccess replaceAt(const Place& place, QByteArrayView bytes, bool durable, bool followLinks,
                     FileStamp* written)
{
    struct stat entry {};
    bool present = ::fstatat(place.folder.get(), place.name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present && errno != ENOENT)
        return failureOf(errno);
    const bool link = present && S_ISLNK(entry.st_mode);
    // The end of a user's own links turned into a link meanwhile: look again on the next attempt.
    if (link && !followLinks)
        return FileAccess::Busy;
    if (link) {
        const LinkVerdict verdict = followOwnLink(place, entry);
        if (verdict.refusal != FileAccess::Done)
            return verdict.refusal;
        if (!verdict.target.isEmpty())
            return replaceThroughLink(verdict, bytes, durable, written);
    }
    if (present && !link && !S_ISREG(entry.st_mode))
        return FileAccess::NotAFile;

    Descriptor held;
    if (present && !link) {
        held.reset(::openat(place.folder.get(), place.name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (held.get() >= 0) {
            struct stat info {};
            if (::fstat(held.get(), &info) != 0 || !sameFile(info, entry))
                return FileAccess::Busy;
            if (const FileAccess locked = lockWithoutWaiting(held.get(), LOCK_EX); locked != FileAccess::Done)
                return locked;
        } else if (errno == ENOENT) {
            present = false;
        } else if (errno == ELOOP) {
            // Made a link since the look above: decide again on the next attempt.
            return FileAccess::Busy;
        } else if (errno != EACCES) {
            // A file this user may write but not read is still written.
            return failureOf(errno);
        }
    }

    QByteArray tempName;
    Descriptor temp;
    if (const FileAccess created = createSaveFile(place, tempName, temp); created != FileAccess::Done)
        return created;
    if (present && !link)
        ::fchmod(temp.get(), entry.st_mode & 0666);
    const FileAccess put = writeAll(temp.get(), bytes, durable);
    if (put != FileAccess::Done) {
        ::unlinkat(place.folder.get(), tempName.constData(), 0);
        return put;
    }
    if (::renameat(place.folder.get(), tempName.constData(), place.folder.get(), place.name.constData()) == 0)
        return reportStamp(temp.get(), written);
    const int renameError = errno;
    ::unlinkat(place.folder.get(), tempName.constData(), 0);
    // A folder with the sticky bit lets a user replace only their own files. Another user's
    // regular file is written in place instead; another user's link there is refused.
    if (renameError == EACCES || renameError == EPERM) {
        if (present && !link)
            return writeInPlace(place, entry, bytes, durable, written);
        return FileAccess::Denied;
    }
    return failureOf(renameError);
}

FileAccess replaceWhole(const QString& path, QByteArrayView bytes, bool durable, FileStamp* written)
{
    Place place;
    openPlace(QFile::encodeName(path), place);
    if (place.state != FileAccess::Done)
        return place.state;
    return replaceAt(place, bytes, durable, true, written);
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

FileAccess replaceWholeFile(const QString& path, QByteArrayView bytes)
{
    return replaceWhole(path, bytes, true, nullptr);
}

FileAccess replaceWholeFileTransient(const QString& path, QByteArrayView bytes, FileStamp* written)
{
    return replaceWhole(path, bytes, false, written);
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
    // No look before the open: O_NOFOLLOW refuses a link, O_NONBLOCK a FIFO without a reader, and
    // the stamp taken from the open file refuses every other file than the one this copy wrote.
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0 || lockWithoutWaiting(file.get(), LOCK_EX) != FileAccess::Done)
        return std::nullopt;
    struct stat before {};
    if (::fstat(file.get(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_nlink != 1 ||
        !fileStampOf(before).sameAs(expected))
        return std::nullopt;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put =
            ::pwrite(file.get(), bytes.data() + written, static_cast<size_t>(bytes.size() - written),
                     static_cast<off_t>(written));
        if (put < 0 && errno == EINTR)
            continue;
        // A write cut short leaves a file that no stamp describes: the caller replaces it whole.
        if (put <= 0)
            return std::nullopt;
        written += put;
    }
    if (bytes.size() < before.st_size && ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0)
        return std::nullopt;
    struct stat after {};
    if (::fstat(file.get(), &after) != 0)
        return std::nullopt;
    return fileStampOf(after);
}

bool makeExecutable(const QString& path)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Execute where read is allowed, for the same people.
    const mode_t mode = info.st_mode & 07777;
    return ::fchmod(file.get(), mode | ((mode & 0444) >> 2)) == 0;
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
