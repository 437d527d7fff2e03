// National holidays of Japan as this program knows them: fixed dates, two second-Monday rules and
// the two equinox days by formula. Substitute days and weekends are the month grid's business.
#pragma once

// True when year-month-day is a national holiday. Pure: the answer depends on the date only.
// Never fails: a date that does not exist, or a year outside 1..9999, is not a holiday.
bool IsHoliday(int year, int month, int day);
