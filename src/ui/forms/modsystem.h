// State shared by the main window, the menu commands and the secondary windows.
#pragma once

#include "core/settings/calendar_settings.h"

#include <QString>

#include <array>
#include <cstdint>

namespace modSystem {

// The program's folder, ending in the platform's separator; settings and help live there.
inline QString AppDir;

// Days of months 1..12 (index 0 unused); filled when the first month is shown.
inline std::array<int, 13> MonthDays {};

// The month on show.
inline int CurYear = 0;
inline int CurMonth = 0;

// Size mode (2 = 800 x 600, 3 = 1024 x 768) and calendar position (1..5) in effect.
inline std::uint8_t CurSize = 0;
inline int CurPos = 0;

// Palette indices of the colours in effect.
inline int WeekdayColor = 0;
inline int SaturdayColor = 0;
inline int HolidayColor = 0;

// How the last chosen font labels the calendar (0, 1 or 2).
inline int LabelStyle = 0;

// The stored per-month settings in force, as LoadSettings last read them.
inline settings::CalendarSettings CalendarSettings;

// Every value above back to its state at start; for tests, which also stop what the procedures
// keep running (tests/support/program_state.h).
void resetState();

} // namespace modSystem
