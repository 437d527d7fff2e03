#include "core/toolkit/user_file.h"

#include "core/toolkit/file_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

UserFile openAndRead(const QString &path, UserFileKind kind, bool read)
{
    UserFile result;
    // Without O_NONBLOCK a pipe with no writer would keep the open waiting; the check on what
    // was opened, not on the name beforehand, leaves no moment for a pipe to be put in its place.
    const int fd
        = ::open(pathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        result.status
            = error == ENOENT || error == ENOTDIR ? UserFile::Missing : UserFile::Unreadable;
        if (result.status == UserFile::Unreadable)
            result.reason = systemReason(error);
        return result;
    }
    struct stat status
    {
    };
    const auto done = [fd, &result](UserFile::Status s, QString reason = {}) {
        ::close(fd);
        result.status = s;
        result.reason = std::move(reason);
        if (s != UserFile::Read)
            result.bytes.clear();
        return result;
    };
    if (::fstat(fd, &status) != 0)
        return done(UserFile::Unreadable, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return done(UserFile::NotAFile);
    result.size = status.st_size;
    result.modified = QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000
                                                     + status.st_mtim.tv_nsec / 1'000'000);
    const qint64 limit = sizeLimit(kind);
    if (result.size > limit)
        return done(UserFile::TooLarge);
    if (!read)
        return done(UserFile::Read);
    // The size is only what the file held when it was opened: a file written meanwhile may be
    // longer, so the read goes on to its end, and stops one byte past the limit.
    result.bytes.resize(qsizetype(std::min(result.size, limit) + 1));
    qint64 have = 0;
    for (;;) {
        if (have == result.bytes.size()) {
            if (have > limit)
                return done(UserFile::TooLarge);
            result.bytes.resize(qsizetype(std::min(have * 2, limit + 1)));
        }
        const ssize_t n
            = ::read(fd, result.bytes.data() + have, size_t(result.bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done(UserFile::Unreadable, systemReason(errno));
        if (n == 0)
            break;
        have += n;
    }
    result.bytes.truncate(qsizetype(have));
    return done(UserFile::Read);
}

} // namespace

UserFile readUserFile(const QString &path, UserFileKind kind)
{
    return openAndRead(path, kind, true);
}

UserFile checkUserFile(const QString &path, UserFileKind kind)
{
    return openAndRead(path, kind, false);
}

} // namespace toolkit
