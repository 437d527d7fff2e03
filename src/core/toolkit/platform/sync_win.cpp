#include "core/toolkit/whole_file.h"

#include <cerrno>
#include <cstring>
#include <io.h>

namespace toolkit {

QString syncToDisk(int fd)
{
    if (::_commit(fd) == 0 || errno == EBADF)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace toolkit
