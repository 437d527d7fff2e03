/*
 * Returns the application's writable data folder in native separators, creating it first; raises
 * FileError when Qt reports no such location.
 */
#include "wallpaper/windows_dir.h"

#include "toolkit/errors.h"

#include <QDir>
#include <QStandardPaths>

namespace modSystem {

QString GetWindowsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        toolkit::raiseError(toolkit::err::FileError);
    QDir().mkpath(dir);
    return QDir::toNativeSeparators(dir);
}

} // namespace modSystem
