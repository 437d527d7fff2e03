/*
 * Moves the main window's calendar controls to places looked up for an origin and the current size
 * mode. PlaceCalendar gets the places from (x, y) and CurSize. placeCalendarControls then copies
 * each left and top onto the header labels, the selectors, the seven weekday headers and the 38
 * day cells.
 */
#include "ui/appearance/placement.h"

#include "core/appearance/placement_table.h"
#include "core/toolkit/errors.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

namespace modSystem {

void PlaceCalendar(std::int16_t x, std::int16_t y)
{
    const std::optional<appearance::CalendarPlaces> places
        = appearance::calendarPlaces(x, y, CurSize);
    // A size with no places raises the error before any control moves.
    if (!places)
        toolkit::raiseError(toolkit::err::InvalidCall);
    placeCalendarControls(*places);
}

void placeCalendarControls(const appearance::CalendarPlaces &place)
{
    const appearance::CalendarPlaces *places = &place;
    frmCal &f = frmCal::instance();

    f.lblY2->setLeft(places->yearLabel.left);
    f.lblM2->setLeft(places->monthLabel.left);
    f.lblYM->setLeft(places->title.left);
    f.cboYear->setLeft(places->yearSelector.left);
    f.cboMonth->setLeft(places->monthSelector.left);
    f.lblY2->setTop(places->yearLabel.top);
    f.lblM2->setTop(places->monthLabel.top);
    f.lblYM->setTop(places->title.top);
    f.cboYear->setTop(places->yearSelector.top);
    f.cboMonth->setTop(places->monthSelector.top);

    // Only position changes here; sizes come from scaleCalendarElements, so call that first when
    // the scale changes.
    for (int c = 0; c < 7; ++c) {
        f.lblMon(c)->setLeft(places->weekdays[std::size_t(c)].left);
        f.lblMon(c)->setTop(places->weekdays[std::size_t(c)].top);
    }
    for (int i = 0; i < 38; ++i) {
        f.Dy(i)->setLeft(places->days[std::size_t(i)].left);
        f.Dy(i)->setTop(places->days[std::size_t(i)].top);
    }
}

} // namespace modSystem
