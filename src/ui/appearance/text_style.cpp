#include "ui/appearance/text_style.h"

#include "core/appearance/palette.h"
#include "ui/calendar/fill_month.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"

namespace modSystem {

void ApplyWeekdayColor(int weekday, int saturday, int holiday)
{
    const QColor color = palette::color(weekday);
    frmCal &cal = frmCal::instance();
    cal.lblY2->setForeColor(color);
    cal.lblM2->setForeColor(color);
    cal.lblYM->setForeColor(color);
    cal.cboYear->setForeColor(color);
    cal.cboMonth->setForeColor(color);
    // "日" and "土" take the holiday and Saturday colours in FillMonth.
    for (int i = 1; i <= 5; ++i)
        cal.lblMon(i)->setForeColor(color);

    // Stored before the redraw, so that FillMonth sees the new set.
    WeekdayColor = weekday;
    SaturdayColor = saturday;
    HolidayColor = holiday;
    FillMonth();
}

void ApplyBold(bool bold)
{
    frmCal &cal = frmCal::instance();
    cal.lblY2->setFontBold(bold);
    cal.lblM2->setFontBold(bold);
    cal.lblYM->setFontBold(bold);
    cal.cboYear->setFontBold(bold);
    cal.cboMonth->setFontBold(bold);
    for (toolkit::Label *label : cal.lblMon)
        label->setFontBold(bold);
    // All 38 cells, the one that never shows a number too.
    for (toolkit::Label *label : cal.Dy)
        label->setFontBold(bold);
}

} // namespace modSystem
