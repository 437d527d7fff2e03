#include "core/wallpaper/windows_dir.h"

#include "core/toolkit/errors.h"
#include "core/toolkit/whole_file.h"

#include <QDir>
#include <QStandardPaths>

namespace modSystem {

namespace {

QString &lastFailure()
{
    static QString failure;
    return failure;
}

} // namespace

QString WindowsDirFailure()
{
    return lastFailure();
}

QString GetWindowsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        toolkit::raiseError(toolkit::err::FileError);
    // A folder that cannot be made is told with its own reason (a read-only home says so),
    // not later as a file that is missing.
    const QString failure = toolkit::createFolder(dir);
    lastFailure() = failure.isEmpty() ? QString()
                                      : QStringLiteral("フォルダー %1 を作れません: %2")
                                            .arg(QDir::toNativeSeparators(dir), failure);
    return QDir::toNativeSeparators(dir);
}

} // namespace modSystem
