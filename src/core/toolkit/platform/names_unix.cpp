/*
 * The Unix forms of the path helpers: file names travel as raw bytes, converted through pathBytes
 * and pathFromBytes so that no byte outside UTF-8 is lost.
 */
#include "core/toolkit/file_names.h"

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

} // namespace toolkit
