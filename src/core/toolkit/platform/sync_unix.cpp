#include "core/toolkit/whole_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace toolkit {

QString syncToDisk(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace toolkit
