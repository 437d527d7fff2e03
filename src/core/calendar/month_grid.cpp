/*
 * Builds one month's 38-cell grid: each day goes into the cell after its first day's weekday
 * column, and the rest stay blank. monthGrid checks the ranges, gets the first column and the day
 * count from chrono, then fills each day through lawDay or programDay. lawDay uses the law's names
 * only; programDay adds its own substitute Monday. Both fall back to plainDay for days no rule
 * names.
 */
#include "core/calendar/month_grid.h"

#include "core/calendar/holiday_names.h"
#include "core/calendar/holidays.h"
#include "core/calendar/law_holidays.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

// Sunday = 0 ... Saturday = 6, the grid's column order.
constexpr unsigned Sunday = 0;
constexpr unsigned Monday = 1;
constexpr unsigned Saturday = 6;

// Whether the day before year-month-day is a national holiday; day 1 looks back across the
// month (and year) boundary.
bool dayBeforeIsHoliday(int year, int month, int day)
{
    if (day > 1)
        return IsHoliday(year, month, day - 1);
    using namespace std::chrono;
    // For day 1, chrono steps back from the 1st across the month and year boundary, so 2024-01-01
    // looks at 2023-12-31.
    const year_month_day before {
        sys_days {std::chrono::year {year} / std::chrono::month(unsigned(month)) / 1} - days {1}};
    return IsHoliday(int(before.year()), int(unsigned(before.month())),
                     int(unsigned(before.day())));
}

// The category of a day that is no holiday.
DayCategory plainDay(unsigned column)
{
    if (column == Sunday)
        return DayCategory::Holiday;
    if (column == Saturday)
        return DayCategory::Saturday;
    return DayCategory::Weekday;
}

DayCell programDay(int year, int month, int day, unsigned column)
{
    if (const char *name = programHolidayName(year, month, day))
        return {day, DayCategory::Holiday, name}; // a holiday on a Saturday too
    // Only a Monday qualifies, so the day before is always the Sunday, even when that Sunday lies
    // in the previous month.
    if (column == Monday && dayBeforeIsHoliday(year, month, day))
        return {day, DayCategory::Holiday, SubstituteHolidayName};
    return {day, plainDay(column), nullptr};
}

// The law names its substitute and citizens' holidays itself.
DayCell lawDay(int year, int month, int day, unsigned column)
{
    if (const char *name = lawHolidayName(year, month, day))
        return {day, DayCategory::Holiday, name};
    return {day, plainDay(column), nullptr};
}

} // namespace

std::array<DayCell, 38> monthGrid(int year, int month, HolidayRules rules)
{
    if (year < 1 || year > 9999)
        throw std::out_of_range("monthGrid: year " + std::to_string(year) + " is not 1..9999");
    if (month < 1 || month > 12)
        throw std::out_of_range("monthGrid: month " + std::to_string(month) + " is not 1..12");

    using namespace std::chrono;
    const std::chrono::year_month ym {std::chrono::year {year},
                                      std::chrono::month(unsigned(month))};
    const unsigned firstColumn = weekday {sys_days {ym / 1}}.c_encoding();
    // This is the last day of the month, so February 2024 gives 29.
    const int days = int(unsigned((ym / last).day()));

    // When Law is asked for but the year is outside 1949..2099, the grid falls back to the
    // program's rules.
    const bool byLaw
        = rules == HolidayRules::Law && year >= LawHolidaysFirstYear && year <= LawHolidaysLastYear;
    std::array<DayCell, 38> grid {};
    for (int d = 1; d <= days; ++d) {
        // A 31-day month starting on a Saturday (column 6) puts day 31 in cell 36, the furthest
        // any day reaches, so cell 37 stays blank.
        const unsigned cell = firstColumn + unsigned(d) - 1;
        grid[cell]
            = byLaw ? lawDay(year, month, d, cell % 7) : programDay(year, month, d, cell % 7);
    }
    return grid;
}
