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

QString createNewFile(QFile &file, const QString &path, bool)
{
    // Windows gives a new file the folder's inherited rights; the user's own folders are private.
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    return {};
}

QString closeInto(QFile &file, const std::filesystem::path &from, const std::filesystem::path &to)
{
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

void removeLeftover(const QString &path)
{
    // A file still open for a write in another process cannot be removed on Windows.
    QFile::remove(path);
}

} // namespace toolkit
