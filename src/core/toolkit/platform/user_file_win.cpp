#include "core/toolkit/user_file.h"

#include <QFile>
#include <QFileInfo>

namespace toolkit {

namespace {

// Windows names are UTF-16 and a file cannot be swapped for a pipe under its name, so Qt's own
// file does here what the Unix side does with the system calls.
UserFile openAndRead(const QString &path, UserFileKind kind, bool read)
{
    UserFile result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = UserFile::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = UserFile::NotAFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = UserFile::Unreadable;
        result.reason = file.errorString();
        return result;
    }
    result.size = file.size();
    result.modified = info.lastModified();
    const qint64 limit = sizeLimit(kind);
    if (result.size > limit) {
        result.status = UserFile::TooLarge;
        return result;
    }
    if (read) {
        result.bytes = file.read(limit + 1);
        if (file.error() != QFileDevice::NoError) {
            result.status = UserFile::Unreadable;
            result.reason = file.errorString();
            result.bytes.clear();
            return result;
        }
        if (result.bytes.size() > limit) {
            result.status = UserFile::TooLarge;
            result.bytes.clear();
            return result;
        }
    }
    result.status = UserFile::Read;
    return result;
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
