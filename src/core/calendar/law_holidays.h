// Japan's holidays as the Act on National Holidays and its amendments have had them year by year,
// from 1949 to 2099. Standard library only.
#pragma once

// The years these rules cover. Before 1949 the act had not yet held a whole year, and the
// equinox formula is only good to 2099.
inline constexpr int LawHolidaysFirstYear = 1949;
inline constexpr int LawHolidaysLastYear = 2099;

// The name of the holiday year-month-day by the law in force on that day, as UTF-8 text that
// lives as long as the program: a national holiday ("元日", "成人の日", ...), a day made a holiday
// by its own act ("即位礼正殿の儀", ...), "振替休日" or "国民の休日". nullptr for any other day,
// for a date that does not exist and for a year outside LawHolidaysFirstYear..LawHolidaysLastYear.
// Never fails; pure.
const char *lawHolidayName(int year, int month, int day);
