#include "core/toolkit/whole_file.h"

#include "core/toolkit/file_names.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

QString syncToDisk(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool copyAccessRights(const QString &from, int fd)
{
    struct stat old
    {
    };
    if (::stat(pathBytes(from).constData(), &old) != 0)
        return false;
    // Owner first: giving a file away may clear its set-id bits, which the mode then restores.
    // Only root may give a file to another user; anyone else keeps it as their own.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed: the new file stays the writer's own, with the old file's bits.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

QString createNewFile(QFile &file, const QString &path, bool ownerOnly)
{
    const QByteArray name = pathBytes(path);
    // The system takes the umask off the mode as it creates the file.
    const mode_t mode = ownerOnly ? 0600 : 0666;
    for (int tries = 0;; ++tries) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        // Locked while it is written, so that another write's removal of leftovers passes it
        // by (removeLeftover). One that came first has removed it: the name is free again.
        struct stat status
        {
        };
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink == 0
            && tries < 10) {
            ::close(fd);
            continue;
        }
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return file.errorString();
        }
        return {};
    }
}

QString closeInto(QFile &file, const std::filesystem::path &from, const std::filesystem::path &to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    // The bytes reached the disk at the sync; closing adds nothing to wait for.
    file.close();
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

void removeLeftover(const QString &path)
{
    const QByteArray name = pathBytes(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return;
    // A write that still holds its lock is running in another process; one killed holds none.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace toolkit
