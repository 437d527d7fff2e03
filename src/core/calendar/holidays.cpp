#include "core/calendar/holidays.h"

#include <chrono>
#include <cmath>

namespace {

// The equinox days come from the usual approximation, one value per year. The arithmetic stays in
// double precision on purpose: the day must come out the same as the formula's published values.
int equinoxDay(int year, double base)
{
    const double n = double(year) - 1900.0;
    return int(std::floor(base + 0.242194 * n - std::floor(n / 4.0)));
}

int springEquinoxDay(int year)
{
    return equinoxDay(year, 21.46758);
}

int autumnEquinoxDay(int year)
{
    return equinoxDay(year, 23.87328);
}

// The second Monday of a month is the Monday among days 8 to 14.
bool isSecondMonday(int year, int month, int day)
{
    if (day < 8 || day > 14)
        return false;
    using namespace std::chrono;
    const sys_days date {std::chrono::year {year} / std::chrono::month(unsigned(month))
                         / std::chrono::day(unsigned(day))};
    return weekday {date} == Monday;
}

} // namespace

bool IsHoliday(int year, int month, int day)
{
    // The ranges come first: chrono's month and day keep only small values.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const std::chrono::year_month_day date {std::chrono::year {year},
                                            std::chrono::month(unsigned(month)),
                                            std::chrono::day(unsigned(day))};
    if (!date.ok())
        return false;

    switch (month) {
    case 1:
        return day == 1 || isSecondMonday(year, month, day);
    case 2:
        return day == 11;
    case 3:
        return day == springEquinoxDay(year);
    case 4:
        return day == 29;
    case 5:
        return day == 3 || day == 5;
    case 7:
        return day == 20;
    case 9:
        // Only a day after the 21st counts as the autumn equinox.
        return day == 15 || (day > 21 && day == autumnEquinoxDay(year));
    case 10:
        return day == 10 || isSecondMonday(year, month, day);
    case 11:
        return day == 3 || day == 23;
    case 12:
        return day == 23;
    default: // June and August have none
        return false;
    }
}
