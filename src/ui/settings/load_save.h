// Loading the per-month settings into modSystem and saving the settings dialog's values.
#pragma once

#include "core/settings/settings_file.h"

#include <QString>

namespace modSystem {

// The settings files for AppDir: beside the program when that folder is writable, else the
// per-user config folder (see settings::settingsLocation). Worked out afresh on every call.
settings::SettingsLocation SettingsFiles();

// Replaces every field of CalendarSettings from the settings file (a missing file, or a missing
// or unusable value, gives the defaults) and sets the menu's check marks to match: of the size
// items m031(2..3) and m051(2..3) only item Size is checked; the bold item m01(2) is checked
// when Bold is 1; each option item of m101 is checked when its option is 1. Redraws nothing. A
// file that is too large or cannot be read gives the defaults and is told once per run, naming
// the file.
void LoadSettings();

// The settings file as the start read it at path, before the window existed: the next
// LoadSettings takes it instead of reading the same file again, when it reads from path.
void KeepStartSettings(const QString &path, settings::LoadResult read);

// Writes the dialog's values (one per key) into the settings file as one atomic replacement,
// keeping every other line of the file it read. A failed write leaves the old file as it was
// and is returned as not ok with the reason; an old file too large to be a settings file is
// only replaced with tooLarge Replace. CalendarSettings is not touched either way.
[[nodiscard]] settings::SaveResult SaveSettings(const settings::SettingsInput &input,
                                                settings::TooLarge tooLarge
                                                = settings::TooLarge::Keep);

// Stores value for one option in the settings file at once (one atomic replacement, keeping every
// other line) and, when that worked, in CalendarSettings. A failed write leaves the file and
// CalendarSettings as they were and is returned as not ok with the reason.
[[nodiscard]] settings::SaveResult SaveOption(settings::Field field, int value);

// Stores the user's calendars (Calendars and CalendarOff of s) in the settings file at once, as
// SaveOption does, and when that worked in CalendarSettings.
[[nodiscard]] settings::SaveResult SaveCalendars(const settings::CalendarSettings &s);

} // namespace modSystem
