// Where the settings file lives, and loading and saving it as a whole.
#pragma once

#include "core/settings/calendar_settings.h"

#include <QString>

namespace settings {

// The settings file's name, in whichever folder holds it.
inline constexpr char FileName[] = "Sorano.ini";

// Largest file taken for a settings file (a real one is under 2 KB). A larger file is not read
// at all, so no content can make the start slow.
inline constexpr qint64 MaxFileSize = 1024 * 1024;

// The file the settings are read from and the file a save replaces.
struct SettingsLocation
{
    QString readPath;
    QString writePath;
    bool operator==(const SettingsLocation &) const = default;
};

// The settings files for the program folder appDir (ending in a separator). An installed
// program (appDir under /usr, /opt, /bin or /sbin) keeps its settings in "Sorano.ini" in
// configDir, the per-user config folder, even for root, whatever lies beside it. A portable copy
// (the build tree, an unpacked folder), where a file can be created in appDir, keeps both
// beside itself. Otherwise a save goes to configDir, and the settings are read from that file
// once it exists; until then from a "Sorano.ini" beside the program, if there is one (a read-only
// share, another user's folder), so that its settings are used and the first save starts from
// them. An empty appDir counts as not writable.
SettingsLocation settingsLocation(const QString &appDir, const QString &configDir);

// The same with QStandardPaths::AppConfigLocation as the config folder.
SettingsLocation settingsLocation(const QString &appDir);

// The rule behind settingsLocation, once it is known whether appDir can take a new file.
SettingsLocation chooseSettingsLocation(const QString &appDir, bool appDirWritable,
                                        const QString &configDir);

// Whether dir lies in a folder a package manager owns (/usr, /opt, /bin, /sbin).
bool isSystemFolder(const QString &dir);

// What a load found.
struct LoadResult
{
    enum class Problem {
        None, // read, or no file at all
        TooLarge, // larger than MaxFileSize: not read
        Unreadable, // there, but cannot be read (rights, a folder, a pipe)
    };
    CalendarSettings settings;
    Problem problem = Problem::None;
    QString reason; // the system's words, for Unreadable
};

// The settings in the file at path. A missing, too large or unreadable file gives the defaults
// (the result says which), a missing or unusable value its own default (readSettings).
LoadResult loadSettingsFile(const QString &path);

// Outcome of a save: ok, or why the file was left as it was.
struct SaveResult
{
    bool ok = false;
    QString error; // the file system's reason; empty when ok or tooLarge
    bool tooLarge = false; // the old file is larger than MaxFileSize; nothing was written
};

// What a save does with an old file larger than MaxFileSize: leave it and say so, or replace it
// by a file that holds only the settings (after the user agreed).
enum class TooLarge { Keep, Replace };

// Writes the 62 values of input into the file at path as one atomic replacement, starting from
// the bytes of the file at basePath (path when empty): every other line of that file stays as
// it was, and a new file (and its folder) is created as needed. On any failure (the old file
// cannot be read, the folder cannot be created or written, the disk is full, the replacement
// fails) the old file is left untouched and the result says why.
[[nodiscard]] SaveResult saveSettingsFile(const QString &path, const SettingsInput &input,
                                          const QString &basePath = QString(),
                                          TooLarge tooLarge = TooLarge::Keep);

// Writes value for the option field (see optionWrite) into the file at path in the same way,
// starting from the file at basePath (path when empty): one atomic replacement that keeps every
// other line, or the old file untouched and the reason. An old file larger than MaxFileSize is
// left as it is (tooLarge in the result).
[[nodiscard]] SaveResult saveOptionFile(const QString &path, Field field, int value,
                                        const QString &basePath = QString());

// Writes the calendars of settings (calendarWrites) into the file at path in the same way.
[[nodiscard]] SaveResult saveCalendarsFile(const QString &path, const CalendarSettings &settings,
                                           const QString &basePath = QString());

} // namespace settings
