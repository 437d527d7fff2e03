#include "core/settings/settings_file.h"

#include "core/settings/profile_file.h"
#include "core/toolkit/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace settings {

namespace {

SaveResult saveWrites(const QString &path, const std::vector<ProfileEntry> &writes,
                      const QString &basePath, TooLarge tooLarge);

// The bytes of the file at path, or why they cannot be had. Only a plain file is opened: a pipe
// or a device under the name could block or never end.
struct Bytes
{
    QByteArray text;
    LoadResult::Problem problem = LoadResult::Problem::None;
    QString reason;
};

Bytes readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isFile())
        return {
            {}, LoadResult::Problem::Unreadable, QStringLiteral("通常のファイルではありません。")};
    if (info.size() > MaxFileSize)
        return {{}, LoadResult::Problem::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, LoadResult::Problem::Unreadable, file.errorString()};
    // At most one byte more than allowed: the file may have grown since it was measured.
    QByteArray text = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, LoadResult::Problem::Unreadable, file.errorString()};
    if (text.size() > MaxFileSize)
        return {{}, LoadResult::Problem::TooLarge, {}};
    return {std::move(text), LoadResult::Problem::None, {}};
}

} // namespace

SettingsLocation settingsLocation(const QString &appDir, const QString &configDir)
{
    return chooseSettingsLocation(appDir, toolkit::canCreateFileIn(appDir), configDir);
}

bool isSystemFolder(const QString &dir)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(dir)) + u'/';
    for (const char *root : {"/usr/", "/opt/", "/bin/", "/sbin/"}) {
        if (clean.startsWith(QLatin1StringView(root)))
            return true;
    }
    return false;
}

SettingsLocation chooseSettingsLocation(const QString &appDir, bool appDirWritable,
                                        const QString &configDir)
{
    const QString beside = appDir + QLatin1StringView(FileName);
    if (configDir.isEmpty())
        return {beside, beside};
    const QString own = QDir(configDir).filePath(QLatin1StringView(FileName));
    // Installed: a package manager owns the folder, whoever runs the program.
    if (!appDir.isEmpty() && isSystemFolder(appDir))
        return {own, own};
    if (appDirWritable)
        return {beside, beside};
    if (QFileInfo::exists(own) || appDir.isEmpty() || !QFileInfo::exists(beside))
        return {own, own};
    return {beside, own};
}

SettingsLocation settingsLocation(const QString &appDir)
{
    return settingsLocation(appDir,
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

LoadResult loadSettingsFile(const QString &path)
{
    Bytes bytes = readFile(path);
    if (bytes.problem != LoadResult::Problem::None)
        return {defaultSettings(), bytes.problem, bytes.reason};
    return {readSettings(profile::Document(std::move(bytes.text))), LoadResult::Problem::None, {}};
}

SaveResult saveSettingsFile(const QString &path, const SettingsInput &input,
                            const QString &basePath, TooLarge tooLarge)
{
    std::vector<ProfileEntry> writes = settingsWrites(input);
    std::ranges::move(photoWrites(input), std::back_inserter(writes));
    return saveWrites(path, writes, basePath, tooLarge);
}

SaveResult saveCalendarsFile(const QString &path, const CalendarSettings &settings,
                             const QString &basePath)
{
    return saveWrites(path, calendarWrites(settings), basePath, TooLarge::Keep);
}

SaveResult saveOptionFile(const QString &path, Field field, int value, const QString &basePath)
{
    return saveWrites(path, {optionWrite(field, value)}, basePath, TooLarge::Keep);
}

namespace {

SaveResult saveWrites(const QString &path, const std::vector<ProfileEntry> &writes,
                      const QString &basePath, TooLarge tooLarge)
{
    // The old bytes must be read in full: writing without them would drop the lines of others.
    Bytes old = readFile(basePath.isEmpty() ? path : basePath);
    if (old.problem == LoadResult::Problem::TooLarge) {
        if (tooLarge == TooLarge::Keep)
            return {false, {}, true};
        old = {};
    } else if (old.problem == LoadResult::Problem::Unreadable) {
        return {false, old.reason};
    }

    if (const QString failure = toolkit::createFolder(QFileInfo(path).absolutePath());
        !failure.isEmpty())
        return {false, failure};

    profile::Document file(std::move(old.text));
    applyWrites(file, writes);
    // A new file is the user's alone: it can hold a calendar's private address.
    const toolkit::WriteResult written = toolkit::writeWholeFile(
        path, file.text(), toolkit::Links::Follow, toolkit::Access::PrivateIfNew);
    return {written.ok, written.error};
}

} // namespace

} // namespace settings
