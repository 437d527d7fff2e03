#include "core/toolkit/whole_file.h"

#include <QFile>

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

bool copyAccessRights(const QString &from, int)
{
    // Windows keeps access rights in the folder's inheritance and the read-only attribute, which
    // Qt's permissions carry.
    return QFile::exists(from);
}

} // namespace toolkit
