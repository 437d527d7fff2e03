/*
 * Clears the shared program state: folder, month days, year and month, size, position, colours,
 * style, settings, day watch and photo messages.
 */
#include "app/modsystem.h"

#include "app/day_watch.h"
#include "calendar/month_picture.h"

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
    DayWatch::instance().follow(false);
    forgetPhotoMessages();
}

} // namespace modSystem
