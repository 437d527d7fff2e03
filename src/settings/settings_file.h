// Where the settings file lives, and loading and saving it as a whole.
#pragma once

#include "settings/calendar_settings.h"

#include <QString>

namespace settings {

// The settings file's name, in whichever folder holds it.
inline constexpr char FileName[] = "Sorano.ini";

// The settings file for the program folder appDir (ending in a separator): "Sorano.ini" in
// appDir when a file can be created there (portable use, the build tree); otherwise
// "Sorano.ini" in configDir, the per-user config folder. An empty appDir counts as not writable.
QString settingsFilePath(const QString &appDir, const QString &configDir);

// The same with QStandardPaths::AppConfigLocation as the config folder.
QString settingsFilePath(const QString &appDir);

// The settings in the file at path. A missing or unreadable file gives the defaults, a missing
// or unusable value its own default.
CalendarSettings loadSettingsFile(const QString &path);

// Outcome of a save: ok, or why the file was left as it was.
struct SaveResult
{
    bool ok = false;
    QString error; // the file system's reason; empty when ok
};

// Writes the 62 values of input, then its photos (photoWrites), into the file at path as one
// atomic replacement: every other
// line of an existing file stays as it was, and a new file (and its folder) is created as
// needed. On any failure (the old file cannot be read, the folder cannot be created or
// written, the disk is full, the replacement fails) the old file is left untouched and the
// result says why.
[[nodiscard]] SaveResult saveSettingsFile(const QString &path, const SettingsInput &input);

// Writes value for the option field (see optionWrite) into the file at path in the same way:
// one atomic replacement that keeps every other line, or the old file untouched and the reason.
[[nodiscard]] SaveResult saveOptionFile(const QString &path, Field field, int value);

} // namespace settings
