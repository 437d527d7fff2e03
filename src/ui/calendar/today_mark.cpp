/*
 * Walks all 38 day cells of the main window and gives each either today's mark or an empty colour,
 * so at most one cell carries a mark.
 */
#include "ui/calendar/today_mark.h"

#include "core/calendar/today_rules.h"
#include "core/toolkit/clock.h"
#include "ui/calendar/day_watch.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

namespace modSystem {

void MarkToday()
{
    const bool on = CalendarSettings.Today == 1;
    DayWatch::instance().follow(on);
    frmCal &cal = frmCal::instance();
    // With the option off the optional stays empty, and an empty optional equals no index, so
    // every cell's mark is cleared.
    const std::optional<int> cell
        = on ? todaymark::todayCell(CurYear, CurMonth, toolkit::today()) : std::nullopt;
    for (int i = 0; i <= 37; ++i) {
        toolkit::Label *day = cal.Dy(i);
        // A cell past the days shown has no number to mark.
        const bool marked = cell == i && !day->Caption().isEmpty();
        day->setMark(marked ? todaymark::markFill(day->ForeColor()) : QColor());
    }
}

} // namespace modSystem
