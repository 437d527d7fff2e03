#include "core/toolkit/file_names.h"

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

} // namespace toolkit
