// The names of the holidays the program's own rules (IsHoliday and the Monday after a Sunday
// holiday) give.
#pragma once

// The name of the program's own holiday year-month-day, as UTF-8 text that lives as long as the
// program: "元日", "成人の日", ...; nullptr when IsHoliday says it is no holiday. Never fails.
const char *programHolidayName(int year, int month, int day);

// The name of a Monday that is a holiday because its Sunday is one.
inline constexpr char SubstituteHolidayName[] = "振替休日";
