/*
 * Returns every shared modSystem value, from the folder to the stored settings, to its zero, empty
 * or default start.
 */
#include "ui/forms/modsystem.h"

namespace modSystem {

void resetState()
{
    AppDir.clear();
    MonthDays.fill(0);
    CurYear = CurMonth = 0;
    CurSize = 0;
    CurPos = 0;
    WeekdayColor = SaturdayColor = HolidayColor = 0;
    LabelStyle = 0;
    CalendarSettings = {};
}

} // namespace modSystem
