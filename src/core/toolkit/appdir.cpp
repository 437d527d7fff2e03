/*
 * Builds the paths the program looks its files up in: programDirectory gives its folder with one
 * trailing separator, shippedFile appends a bare name to such a folder, and installedDataDirectory
 * gives the folder shippedFile tries next.
 */
#include "core/toolkit/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace toolkit {

QString withTrailingSeparator(const QString &dir, QChar separator)
{
    if (dir.endsWith(separator))
        return dir;
    return dir + separator;
}

QString programDirectory()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                                 QDir::separator());
}

QString shippedFile(const QString &appDir, const QString &dataDir, const QString &name)
{
    const QString beside = appDir + name;
    // An empty dataDir leaves no installed folder to try, so the path beside the program is
    // returned even when no file is there.
    if (QFileInfo::exists(beside) || dataDir.isEmpty())
        return beside;
    const QString installed = QDir::toNativeSeparators(QDir(dataDir).filePath(name));
    return QFileInfo::exists(installed) ? installed : beside;
}

QString installedDataDirectory()
{
    // SORANO_DATA_FROM_BIN is the data folder relative to the binaries' folder, from the
    // install layout (GNUInstallDirs).
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QStringLiteral(SORANO_DATA_FROM_BIN));
}

} // namespace toolkit
