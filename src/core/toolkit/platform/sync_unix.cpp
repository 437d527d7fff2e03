#include "core/toolkit/whole_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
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
    if (::stat(QFile::encodeName(from).constData(), &old) != 0)
        return false;
    // Owner first: giving a file away may clear its set-id bits, which the mode then restores.
    // Only root may give a file to another user; anyone else keeps it as their own.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed: the new file stays the writer's own, with the old file's bits.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace toolkit
