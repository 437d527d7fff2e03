/*
 * Gives the program's folder in native form, ending in exactly one separator.
 */
#include "toolkit/appdir.h"

#include <QCoreApplication>
#include <QDir>

namespace toolkit {

QString withTrailingSeparator(const QString &dir, QChar separator)
{
    // A root such as "/" already ends in the separator and is returned unchanged.
    if (dir.endsWith(separator))
        return dir;
    return dir + separator;
}

QString programDirectory()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                                 QDir::separator());
}

} // namespace toolkit
