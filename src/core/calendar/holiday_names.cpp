#include "core/calendar/holiday_names.h"

#include "core/calendar/holidays.h"

const char *programHolidayName(int year, int month, int day)
{
    // IsHoliday decides; this only says which of its days it is. Its days are those of the law
    // as it stood when the program was written, and bear that law's names.
    if (!IsHoliday(year, month, day))
        return nullptr;
    switch (month) {
    case 1:
        return day == 1 ? "元日" : "成人の日";
    case 2:
        return "建国記念の日";
    case 3:
        return "春分の日";
    case 4:
        return "みどりの日";
    case 5:
        return day == 3 ? "憲法記念日" : "こどもの日";
    case 7:
        return "海の日";
    case 9:
        return day == 15 ? "敬老の日" : "秋分の日";
    case 10:
        return "体育の日";
    case 11:
        return day == 3 ? "文化の日" : "勤労感謝の日";
    default: // 12: the 23rd
        return "天皇誕生日";
    }
}
