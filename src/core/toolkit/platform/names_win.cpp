#include "core/toolkit/file_names.h"
#include "core/toolkit/whole_file.h"

#include <QCoreApplication>

namespace toolkit {

// Windows names files in UTF-16, which a QString holds as it is.

std::filesystem::path systemPath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}

QString pathFromSystem(const std::filesystem::path &path)
{
    return QString::fromStdWString(path.native());
}

QStringList programArguments(int, char **)
{
    return QCoreApplication::arguments();
}

FileToRead openToRead(const QString &path)
{
    if (!isRegularFile(path)) {
        std::error_code error;
        return {std::filesystem::exists(systemPath(path), error) ? FileToRead::Unreadable
                                                                 : FileToRead::Missing,
                nullptr};
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return {FileToRead::Unreadable, nullptr};
    return {FileToRead::Opened, std::move(file)};
}

} // namespace toolkit
