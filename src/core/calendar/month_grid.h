// The day grid of one month as data: which cell shows which day, and in which colour class.
#pragma once

#include <array>

// The colour class of a day cell.
enum class DayCategory { Weekday, Saturday, Holiday };

// Which holidays the grid shows: the program's own rules (IsHoliday, and a Monday whose Sunday is
// a holiday), or those of the law in force on each date (lawHolidayName) for the years it
// covers, with the program's own rules outside them.
enum class HolidayRules { Program, Law };

// One cell of the grid; day 0 is a blank cell.
struct DayCell
{
    int day = 0;
    DayCategory category = DayCategory::Weekday;
    const char *holiday = nullptr; // the holiday's name (UTF-8, static); nullptr on other days
};

// The 38 cells of the month grid: 7 columns from Sunday, cell i in column i % 7, row i / 7.
// Day d lies in cell c1 + d - 1, where c1 is the column of the month's first day; every other
// cell is blank, and cell 37 always is.
// By the program's own rules a day is a Holiday when it is a national holiday, a Sunday, or a
// Monday whose Sunday is a national holiday (that Sunday may lie in the month or year before; the
// Monday is named "振替休日"). By the law a day is a Holiday when lawHolidayName names it, or a
// Sunday. Otherwise a Saturday is Saturday and any other day Weekday. A plain Sunday has no name.
// Throws std::out_of_range for a year outside 1..9999 or a month outside 1..12.
std::array<DayCell, 38> monthGrid(int year, int month, HolidayRules rules = HolidayRules::Program);
