#include "platform/SharedFile.h"

#include <QFile>
#include <QSaveFile>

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
FileAccess openFailure(int error)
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
        return FileAccess::Busy;
    default:
        return FileAccess::Failed;
    }
}

FileAccess openLocked(const QString& path, int lockKind, int& fd)
{
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return openFailure(errno);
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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return FileAccess::Failed;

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
            bytes.clear();
            return FileAccess::Failed;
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
    const WriterHold hold(path);
    if (hold.state() == FileAccess::Busy)
        return FileAccess::Busy;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileAccess::Failed;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return FileAccess::Failed;
    }
    return file.commit() ? FileAccess::Done : FileAccess::Failed;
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
