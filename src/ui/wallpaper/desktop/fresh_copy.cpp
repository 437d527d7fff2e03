/*
 * Copies a wallpaper into a per-user folder under a name built from the current UTC time, so each
 * use gets a path the desktop has not loaded. make writes the copy; the destructor deletes it
 * unless keep or keepAll marked it, and keepAll also deletes every other "wallpaper-*" file in
 * that folder. A caller therefore calls make, hands path() to the desktop, and calls keep only
 * after the desktop accepted it.
 */
#include "ui/wallpaper/desktop/fresh_copy.h"

#include "core/toolkit/file_names.h"
#include "core/toolkit/user_file.h"
#include "core/toolkit/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace wallpaper::desktop {

QString FreshCopy::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/desktop-wallpaper");
}

FreshCopy::~FreshCopy()
{
    // A failed or never-made copy has an empty path, so nothing is removed.
    if (!m_keep && !m_path.isEmpty())
        QFile::remove(m_path);
}

bool FreshCopy::make(const QString &source, QString *failure)
{
    const QString dir = folder();
    if (const QString reason = toolkit::createFolder(dir); !reason.isEmpty()) {
        *failure = QStringLiteral("フォルダ %1 を作れません: %2").arg(dir, reason);
        return false;
    }
    // Only a plain suffix is carried over: desktops pick the image decoder by it.
    QString suffix = QFileInfo(source).suffix().toLower();
    // After lower-casing, a suffix of up to eight ASCII letters or digits survives: "JPG" becomes
    // "jpg", while "jpeg~" or a longer suffix is dropped and the copy gets none.
    const bool plain = suffix.size() <= 8
        && std::all_of(suffix.cbegin(), suffix.cend(),
                       [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'z'); });
    if (!plain)
        suffix.clear();
    // Millisecond resolution; copies made within the same millisecond, as for several screens, are
    // told apart by the counter below.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz");
    // Up to 100 names are tried: the bare stamp name, then with "-1" to "-99" appended. Taken
    // names are skipped, and the source is read only once a free name is found.
    for (int n = 0; n < 100; ++n) {
        QString name = QStringLiteral("wallpaper-%1").arg(stamp);
        if (n > 0)
            name += QStringLiteral("-%1").arg(n);
        if (!suffix.isEmpty())
            name += u'.' + suffix;
        const QString candidate = dir + u'/' + name;
        std::error_code error;
        // An error while checking leaves the result false, so that name is tried.
        if (std::filesystem::exists(toolkit::systemPath(candidate), error))
            continue;
        // Written whole or not at all: the desktop is only ever shown a complete picture.
        const toolkit::UserFile in
            = toolkit::readUserFile(source, toolkit::UserFileKind::Wallpaper);
        if (!in.ok()) {
            *failure = QStringLiteral("%1 を読めません%2")
                           .arg(QDir::toNativeSeparators(source),
                                in.reason.isEmpty() ? QString() : QStringLiteral(": ") + in.reason);
            return false;
        }
        const toolkit::WriteResult written = toolkit::writeWholeFile(candidate, in.bytes);
        if (!written.ok) {
            *failure = QStringLiteral("%1 を %2 にコピーできません: %3")
                           .arg(QDir::toNativeSeparators(source),
                                QDir::toNativeSeparators(candidate), written.error);
            return false;
        }
        m_path = candidate;
        return true;
    }
    *failure = QStringLiteral("%1 に空いているファイル名がありません。").arg(dir);
    return false;
}

void FreshCopy::keep()
{
    keepAll({this});
}

void FreshCopy::keepAll(const std::vector<FreshCopy *> &copies)
{
    QStringList kept;
    for (FreshCopy *copy : copies) {
        copy->m_keep = true;
        kept << QFileInfo(copy->m_path).fileName();
    }
    // Runs after every flag is set. Matching is by file name alone, so any other "wallpaper-*"
    // file goes, including one still held by another live FreshCopy.
    const QDir dir(folder());
    const QStringList entries
        = dir.entryList({QStringLiteral("wallpaper-*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : entries) {
        if (!kept.contains(name))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace wallpaper::desktop
