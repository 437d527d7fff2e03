#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <iterator>

namespace settings {

namespace {

// Creating a file is the only test that holds everywhere: permission bits say nothing about
// Windows ACLs, and root may write where the bits say no.
bool canCreateFileIn(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    QTemporaryFile probe(dir + QStringLiteral("Sorano-XXXXXX.tmp"));
    return probe.open();
}

SaveResult saveWrites(const QString &path, const std::vector<ProfileEntry> &writes);

} // namespace

QString settingsFilePath(const QString &appDir, const QString &configDir)
{
    if (canCreateFileIn(appDir) || configDir.isEmpty())
        return appDir + QLatin1StringView(FileName);
    return QDir(configDir).filePath(QLatin1StringView(FileName));
}

QString settingsFilePath(const QString &appDir)
{
    return settingsFilePath(appDir,
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

CalendarSettings loadSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultSettings();
    return readSettings(file.readAll());
}

SaveResult saveSettingsFile(const QString &path, const SettingsInput &input)
{
    std::vector<ProfileEntry> writes = settingsWrites(input);
    std::ranges::move(photoWrites(input), std::back_inserter(writes));
    return saveWrites(path, writes);
}

SaveResult saveOptionFile(const QString &path, Field field, int value)
{
    return saveWrites(path, {optionWrite(field, value)});
}

namespace {

SaveResult saveWrites(const QString &path, const std::vector<ProfileEntry> &writes)
{
    // The old bytes must be read in full: writing without them would drop the lines of others.
    QByteArray old;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {false, file.errorString()};
        old = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return {false, file.errorString()};
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("Cannot create the folder %1").arg(folder)};

    // QSaveFile writes a temporary file beside the target and renames it over the target on
    // commit, so a crash at any moment leaves the old file or the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const QByteArray bytes = applyWrites(old, writes);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return {false, file.errorString()};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace

} // namespace settings
