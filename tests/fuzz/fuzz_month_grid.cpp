// The month grid of any year and month: inside 1..9999 and 1..12 every day of the month in
// order from its weekday's column, Sundays red; outside, std::out_of_range and nothing else.
#include "core/calendar/holidays.h"
#include "core/calendar/month_grid.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::int32_t year = 0, month = 0;
    std::memcpy(&year, data, 4);
    std::memcpy(&month, data + 4, 4);
    if (size & 1) { // half the inputs name a month that exists
        year = 1 + int(std::uint32_t(year) % 9999);
        month = 1 + int(std::uint32_t(month) % 12);
    }
    std::array<DayCell, 38> grid;
    try {
        grid = monthGrid(year, month);
    } catch (const std::out_of_range &) {
        if (year >= 1 && year <= 9999 && month >= 1 && month <= 12)
            std::abort();
        return 0;
    }
    using namespace std::chrono;
    const std::chrono::month m {unsigned(month)};
    const year_month_day first {std::chrono::year {year} / m / 1};
    const int column = int(weekday {sys_days {first}}.c_encoding());
    const int days = int(unsigned((std::chrono::year {year} / m / last).day()));
    for (int i = 0; i < 38; ++i) {
        const int day = i - column + 1;
        const bool inMonth = day >= 1 && day <= days && i != 37;
        if (grid[std::size_t(i)].day != (inMonth ? day : 0))
            std::abort();
        if (inMonth && i % 7 == 0 && grid[std::size_t(i)].category != DayCategory::Holiday)
            std::abort();
        if (inMonth && IsHoliday(year, month, day)
            && grid[std::size_t(i)].category != DayCategory::Holiday)
            std::abort();
    }
    return 0;
}
