#include "ui/calendar/fill_month.h"

#include "core/appearance/palette.h"
#include "core/calendar/month_grid.h"
#include "core/calendar/selector_text.h"
#include "core/toolkit/errors.h"
#include "ui/calendar/today_mark.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"

#include <algorithm>
#include <chrono>

namespace modSystem {

namespace {

int selectorValue(const QString &text, int lowest, int highest)
{
    // Digits typed through a Japanese input method come full width ("２０２７"); compatibility
    // normalisation makes them the ASCII digits they stand for.
    const std::optional<int> value
        = selectorNumber(text.normalized(QString::NormalizationForm_KC), lowest, highest);
    if (!value)
        toolkit::raiseError(toolkit::err::TypeMismatch);
    return *value;
}

// Days of the month as the start-up table has them, February of a leap year 29.
int daysShown(int year, int month)
{
    if (month == 2 && std::chrono::year {year}.is_leap())
        return 29;
    return MonthDays[std::size_t(month)];
}

int daysInMonth(int year, int month)
{
    using namespace std::chrono;
    return int(
        unsigned((std::chrono::year {year} / std::chrono::month(unsigned(month)) / last).day()));
}

} // namespace

void FillMonth()
{
    frmCal &cal = frmCal::instance();
    cal.lblMon(0)->setForeColor(palette::color(HolidayColor));
    cal.lblMon(6)->setForeColor(palette::color(SaturdayColor));

    // Everything that can fail is settled before the first cell changes, so a failure leaves the
    // grid showing the month it showed.
    const int year = selectorValue(cal.cboYear->Text(), 1, 9999);
    const int month = selectorValue(cal.cboMonth->Text(), 1, 12);
    const QColor weekdayColor = palette::color(WeekdayColor);
    const QColor saturdayColor = palette::color(SaturdayColor);
    const QColor holidayColor = palette::color(HolidayColor);
    const HolidayRules rules
        = CalendarSettings.LawHolidays == 1 ? HolidayRules::Law : HolidayRules::Program;
    const std::array<DayCell, 38> grid = monthGrid(year, month, rules);

    for (int i = 0; i <= 36; ++i) {
        cal.Dy(i)->setCaption(QString());
        cal.Dy(i)->setToolTip(QString());
        cal.Dy(i)->setEventBar(false);
    }
    // The user's calendars, when their marks for the month are ready (they are asked for
    // otherwise, and the month is filled again when they come).
    const events::MonthMarks *marks = usercal::UserCalendars::instance().marks(year, month);

    CurYear = year;
    CurMonth = month;

    // The table may not say more than the month has: a day beyond it would get no cell.
    const int lastDay = std::clamp(daysShown(year, month), 0, daysInMonth(year, month));
    for (int i = 0; i <= 36; ++i) {
        const DayCell &cell = grid[std::size_t(i)];
        if (cell.day == 0 || cell.day > lastDay)
            continue;
        toolkit::Label *label = cal.Dy(i);
        label->setCaption(QStringLiteral("%1").arg(cell.day, 2, 10, QLatin1Char('0')));
        if (cell.holiday)
            label->setToolTip(QString::fromUtf8(cell.holiday));
        const events::DayMarks *own
            = marks && cell.day <= marks->days.size() ? &marks->days[cell.day - 1] : nullptr;
        DayCategory category = cell.category;
        if (own) {
            // A day off of the user's is coloured as a holiday; a day with events gets its bar.
            if (own->off)
                category = DayCategory::Holiday;
            label->setEventBar(own->marked);
            label->setToolTip(events::dayTip(label->toolTip(), *own));
        }
        switch (category) {
        case DayCategory::Weekday:
            label->setForeColor(weekdayColor);
            break;
        case DayCategory::Saturday:
            label->setForeColor(saturdayColor);
            break;
        case DayCategory::Holiday:
            label->setForeColor(holidayColor);
            break;
        }
    }

    MarkToday();

    if (frmPop *pop = frmPop::loaded()) {
        frmPop::markOnly(pop->m071, WeekdayColor);
        frmPop::markOnly(pop->m072, SaturdayColor);
        frmPop::markOnly(pop->m073, HolidayColor);
    }
}

} // namespace modSystem
