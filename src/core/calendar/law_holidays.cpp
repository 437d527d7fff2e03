#include "core/calendar/law_holidays.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year_month_day;

// How a rule finds its day in its month.
enum class On : std::uint8_t {
    Date, // the day given
    Monday, // the n-th Monday, n given (2 = the second Monday)
    SpringEquinox, // 春分日
    AutumnEquinox, // 秋分日
};

struct Rule
{
    int from; // first year the rule held
    int to; // last year it held
    int month;
    On on;
    int day; // the day, or which Monday; unused for the equinoxes
    const char *name;
};

// Every national holiday with the years it held. The act of 1948 gave the days marked 1949
// (its first whole year); amendments since:
//   1966  建国記念の日 (first kept 1967), 敬老の日, 体育の日
//   1989  天皇誕生日 follows the new reign to 12/23; 4/29 becomes みどりの日
//   1995  海の日 from 1996
//   1998  成人の日 and 体育の日 on the second Monday from 2000
//   2001  海の日 and 敬老の日 on the third Monday from 2003
//   2005  from 2007: 4/29 昭和の日, みどりの日 moves to 5/4
//   2014  山の日 from 2016
//   2017  天皇誕生日 on 2/23 from 2020 (the reign changed on 2019-05-01, so 2019 has none)
//   2018  体育の日 renamed スポーツの日 from 2020
// The Olympic Games moved 海の日, スポーツの日 and 山の日 in 2020 and again in 2021 by an act of
// their own; those years have rows of their own and the usual rows skip them.
// Last come the days that acts of their own made holidays. The 2019 act counts its two days as
// national holidays for the substitute and citizens' holiday rules (which makes 2019-04-30 and
// 2019-05-02 holidays); the older ones never had a holiday beside them, so it makes no odds.
constexpr Rule Rules[] = {
    {1949, 2099, 1, On::Date, 1, "元日"},
    {1949, 1999, 1, On::Date, 15, "成人の日"},
    {2000, 2099, 1, On::Monday, 2, "成人の日"},
    {1967, 2099, 2, On::Date, 11, "建国記念の日"},
    {2020, 2099, 2, On::Date, 23, "天皇誕生日"},
    {1949, 2099, 3, On::SpringEquinox, 0, "春分の日"},
    {1949, 1988, 4, On::Date, 29, "天皇誕生日"},
    {1989, 2006, 4, On::Date, 29, "みどりの日"},
    {2007, 2099, 4, On::Date, 29, "昭和の日"},
    {1949, 2099, 5, On::Date, 3, "憲法記念日"},
    {2007, 2099, 5, On::Date, 4, "みどりの日"},
    {1949, 2099, 5, On::Date, 5, "こどもの日"},
    {1996, 2002, 7, On::Date, 20, "海の日"},
    {2003, 2019, 7, On::Monday, 3, "海の日"},
    {2020, 2020, 7, On::Date, 23, "海の日"},
    {2021, 2021, 7, On::Date, 22, "海の日"},
    {2022, 2099, 7, On::Monday, 3, "海の日"},
    {2020, 2020, 7, On::Date, 24, "スポーツの日"},
    {2021, 2021, 7, On::Date, 23, "スポーツの日"},
    {2016, 2019, 8, On::Date, 11, "山の日"},
    {2020, 2020, 8, On::Date, 10, "山の日"},
    {2021, 2021, 8, On::Date, 8, "山の日"},
    {2022, 2099, 8, On::Date, 11, "山の日"},
    {1966, 2002, 9, On::Date, 15, "敬老の日"},
    {2003, 2099, 9, On::Monday, 3, "敬老の日"},
    {1949, 2099, 9, On::AutumnEquinox, 0, "秋分の日"},
    {1966, 1999, 10, On::Date, 10, "体育の日"},
    {2000, 2019, 10, On::Monday, 2, "体育の日"},
    {2022, 2099, 10, On::Monday, 2, "スポーツの日"},
    {1949, 2099, 11, On::Date, 3, "文化の日"},
    {1949, 2099, 11, On::Date, 23, "勤労感謝の日"},
    {1989, 2018, 12, On::Date, 23, "天皇誕生日"},

    {1959, 1959, 4, On::Date, 10, "皇太子明仁親王の結婚の儀"},
    {1989, 1989, 2, On::Date, 24, "昭和天皇の大喪の礼"},
    {1990, 1990, 11, On::Date, 12, "即位礼正殿の儀"},
    {1993, 1993, 6, On::Date, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 2019, 5, On::Date, 1, "天皇の即位の日"},
    {2019, 2019, 10, On::Date, 22, "即位礼正殿の儀"},
};

// A national holiday on a Sunday gives the Monday off from this day on (1973 amendment) ...
constexpr sys_days SubstituteFrom {std::chrono::year {1973} / std::chrono::April / 12};
// ... and from this day on the first day after it that is not a national holiday (2005
// amendment), which is also when a Sunday stopped being excluded from the citizens' holiday.
constexpr sys_days NextFreeDayFrom {std::chrono::year {2007} / std::chrono::January / 1};
// A weekday between two national holidays is a holiday from this day on (1985 amendment; the
// first such day was 1988-05-04).
constexpr sys_days CitizensHolidayFrom {std::chrono::year {1985} / std::chrono::December / 27};

constexpr int RuleCount = int(std::size(Rules));

// The rows of each month (1..12), so a look-up reads only the few that can match.
struct MonthRows
{
    std::array<std::uint8_t, std::size_t(RuleCount)> rows {};
    int count = 0;
};

constexpr std::array<MonthRows, 13> RowsByMonth = [] {
    std::array<MonthRows, 13> index {};
    for (int i = 0; i < RuleCount; ++i) {
        MonthRows &m = index[std::size_t(Rules[i].month)];
        m.rows[std::size_t(m.count++)] = std::uint8_t(i);
    }
    return index;
}();

// The equinox days as the government's yearly announcement has them, by the usual fit to the
// astronomical calculation; one set of constants for 1900-1979, one for 1980-2099. The inner
// division is whole-number division that truncates towards zero, as the fit was made with.
int springEquinoxDay(int year)
{
    if (year < 1980)
        return int(20.8357 + 0.242194 * (year - 1980) - (year - 1983) / 4);
    return int(20.8431 + 0.242194 * (year - 1980) - (year - 1980) / 4);
}

int autumnEquinoxDay(int year)
{
    if (year < 1980)
        return int(23.2588 + 0.242194 * (year - 1980) - (year - 1983) / 4);
    return int(23.2488 + 0.242194 * (year - 1980) - (year - 1980) / 4);
}

// Sunday = 0 .. Saturday = 6 of the first of the month.
int firstWeekday(int year, int month)
{
    return int(
        weekday {sys_days {std::chrono::year {year} / std::chrono::month(unsigned(month)) / 1}}
            .c_encoding());
}

// The national holiday on a date that exists, or nullptr. Plain numbers rather than chrono
// dates: every day of a month grid asks this twice, and the conversions would cost more than
// the look-up.
const char *nationalHoliday(int year, int month, int day)
{
    const MonthRows &m = RowsByMonth[std::size_t(month)];
    int first = -1; // the weekday of the 1st, once a Monday rule needs it
    for (int k = 0; k < m.count; ++k) {
        const Rule &r = Rules[m.rows[std::size_t(k)]];
        if (year < r.from || year > r.to)
            continue;
        bool holds = false;
        switch (r.on) {
        case On::Date:
            holds = day == r.day;
            break;
        case On::Monday:
            if (first < 0)
                first = firstWeekday(year, month);
            // The first Monday is day 1 to 7; the n-th comes 7 (n - 1) days later.
            holds = day == 1 + (8 - first) % 7 + 7 * (r.day - 1);
            break;
        case On::SpringEquinox:
            holds = day == springEquinoxDay(year);
            break;
        case On::AutumnEquinox:
            holds = day == autumnEquinoxDay(year);
            break;
        }
        if (holds)
            return r.name;
    }
    return nullptr;
}

const char *nationalHoliday(sys_days date)
{
    const year_month_day ymd {date};
    return nationalHoliday(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

bool isSunday(sys_days date)
{
    return weekday {date} == std::chrono::Sunday;
}

// Whether date, not a national holiday itself, is the substitute for a Sunday one.
bool isSubstituteHoliday(sys_days date)
{
    // Back through the national holidays just before date, for a Sunday among them.
    for (sys_days day = date - days {1}; nationalHoliday(day); day -= days {1}) {
        if (!isSunday(day))
            continue;
        if (day >= NextFreeDayFrom)
            return true;
        // Before 2007 only the very next day, and only from the 1973 amendment on.
        return day >= SubstituteFrom && day == date - days {1};
    }
    return false;
}

// Whether date, not a national holiday nor a substitute, lies between two national holidays
// and is a citizens' holiday by the rule of its time.
bool isCitizensHoliday(sys_days date)
{
    if (date < CitizensHolidayFrom)
        return false;
    if (!nationalHoliday(date - days {1}) || !nationalHoliday(date + days {1}))
        return false;
    // Until 2006 the rule excluded Sundays.
    return date >= NextFreeDayFrom || !isSunday(date);
}

} // namespace

const char *lawHolidayName(int year, int month, int day)
{
    // The ranges come first: chrono's month and day keep only small values.
    if (year < LawHolidaysFirstYear || year > LawHolidaysLastYear || month < 1 || month > 12
        || day < 1 || day > 31)
        return nullptr;
    const year_month_day ymd {std::chrono::year {year}, std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if (!ymd.ok())
        return nullptr;

    if (const char *name = nationalHoliday(year, month, day))
        return name;
    // Both kinds of rest day come right after a national holiday; most days stop here.
    if (day > 1 && !nationalHoliday(year, month, day - 1))
        return nullptr;
    const sys_days date {ymd};
    if (day == 1 && !nationalHoliday(date - days {1}))
        return nullptr;
    if (isSubstituteHoliday(date))
        return "振替休日";
    if (isCitizensHoliday(date))
        return "国民の休日";
    return nullptr;
}
