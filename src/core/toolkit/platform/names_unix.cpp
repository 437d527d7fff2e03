#include "core/toolkit/file_names.h"
#include "core/toolkit/whole_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

std::filesystem::path systemPath(const QString &path)
{
    return std::filesystem::path(pathBytes(path).toStdString());
}

QString pathFromSystem(const std::filesystem::path &path)
{
    return pathFromBytes(path.native());
}

QStringList programArguments(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(pathFromBytes(argv[i]));
    return arguments;
}

FileToRead openToRead(const QString &path)
{
    if (!isRegularFile(path)) {
        std::error_code error;
        return {std::filesystem::exists(systemPath(path), error) ? FileToRead::Unreadable
                                                                 : FileToRead::Missing,
                nullptr};
    }
    // What is opened is checked again: a pipe put there meanwhile opens at once with O_NONBLOCK,
    // where it would wait for a writer, and is then refused unread.
    const int fd
        = ::open(pathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? FileToRead::Missing : FileToRead::Unreadable, nullptr};
    struct stat status
    {
    };
    auto file = std::make_unique<QFile>();
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileToRead::Unreadable, nullptr};
    }
    return {FileToRead::Opened, std::move(file)};
}

} // namespace toolkit
