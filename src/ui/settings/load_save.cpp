/*
 * Loads the settings file into CalendarSettings and writes values back, working out the file paths
 * afresh on each call through SettingsFiles. LoadSettings uses the read kept by KeepStartSettings
 * once, and only when it came from the same path; it then refreshes the pop window, if loaded, and
 * reports a problem at most once per problem and path. The savers write to writePath while keeping
 * lines from readPath; SaveOption and SaveCalendars change CalendarSettings only after the write
 * worked.
 */
#include "ui/settings/load_save.h"

#include "ui/forms/appinfo.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QDir>
#include <QSet>

#include <optional>
#include <utility>

namespace modSystem {

namespace {

// A file's trouble is told once per run, not at every load (the dialog loads again and again).
void tellOnce(const settings::LoadResult &loaded, const QString &path)
{
    static QSet<QString> told;
    // The problem's number joins the path, so the same file is told again if it later fails in
    // another way.
    const QString key = QString::number(int(loaded.problem)) + path;
    if (loaded.problem == settings::LoadResult::Problem::None || told.contains(key))
        return;
    told.insert(key);
    const QString file = QDir::toNativeSeparators(path);
    if (loaded.problem == settings::LoadResult::Problem::TooLarge) {
        toolkit::msgBox(QStringLiteral("設定ファイルとしては大きすぎるため、読み込みませんでした。"
                                       "既定の設定を使います（ファイルはそのままです）。\r\n%1")
                            .arg(file),
                        toolkit::mb::Exclamation, appinfo::Title);
    } else {
        toolkit::msgBox(QStringLiteral("設定ファイルを読み込めませんでした。既定の設定を使います。"
                                       "\r\n%1\r\n%2")
                            .arg(file, loaded.reason),
                        toolkit::mb::Exclamation, appinfo::Title);
    }
}

// What the start read, for the first load; taken by the next load either way.
struct StartSettings
{
    QString path;
    settings::LoadResult read;
};
std::optional<StartSettings> startSettings;

} // namespace

settings::SettingsLocation SettingsFiles()
{
    return settings::settingsLocation(AppDir);
}

void LoadSettings()
{
    const QString path = SettingsFiles().readPath;
    // Taking the kept read empties it either way, so it serves one load at most and is dropped
    // when the path differs.
    std::optional<StartSettings> start = std::exchange(startSettings, std::nullopt);
    const settings::LoadResult loaded
        = start && start->path == path ? std::move(start->read) : settings::loadSettingsFile(path);
    CalendarSettings = loaded.settings;

    if (frmPop *pop = frmPop::loaded())
        pop->showSettings();
    tellOnce(loaded, path);
}

void KeepStartSettings(const QString &path, settings::LoadResult read)
{
    startSettings = StartSettings {path, std::move(read)};
}

settings::SaveResult SaveSettings(const settings::SettingsInput &input, settings::TooLarge tooLarge)
{
    const settings::SettingsLocation files = SettingsFiles();
    return settings::saveSettingsFile(files.writePath, input, files.readPath, tooLarge);
}

settings::SaveResult SaveOption(settings::Field field, int value)
{
    const settings::SettingsLocation files = SettingsFiles();
    const settings::SaveResult saved
        = settings::saveOptionFile(files.writePath, field, value, files.readPath);
    // Memory follows the file only on success, so the two never disagree after a failed write.
    if (saved.ok)
        settings::setOption(CalendarSettings, field, value);
    return saved;
}

settings::SaveResult SaveCalendars(const settings::CalendarSettings &s)
{
    const settings::SettingsLocation files = SettingsFiles();
    const settings::SaveResult saved
        = settings::saveCalendarsFile(files.writePath, s, files.readPath);
    if (saved.ok) {
        // Only these two fields come from s; the rest of CalendarSettings stays as it was.
        CalendarSettings.Calendars = s.Calendars;
        CalendarSettings.CalendarOff = s.CalendarOff;
    }
    return saved;
}

} // namespace modSystem
