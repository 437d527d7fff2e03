#include "app/refresh.h"

#include "core/appearance/size_table.h"
#include "core/calendar/picture_set.h"
#include "core/settings/settings_file.h"
#include "core/toolkit/appdir.h"
#include "core/toolkit/clock.h"
#include "core/toolkit/errors.h"
#include "ui/appearance/size_mode.h"
#include "ui/appearance/text_style.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/month_picture.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"

namespace modSystem {

void RefreshMonth()
{
    frmCal &cal = frmCal::instance();
    // The marks are kept only on a menu form that exists; one created later marks the state.
    frmPop *pop = frmPop::loaded();

    FillMonth();
    if (pop) {
        for (toolkit::MenuItem &item : pop->m021)
            item.setChecked(false);
    }

    CurSize = CalendarSettings.Size;
    ApplySizeMode(CurSize, false);
    const auto mode = appearance::modeSize(CurSize);
    if (!mode)
        toolkit::raiseError(toolkit::err::InvalidCall);
    const double factor = mode->factor;

    if (CurMonth >= 1 && CurMonth <= 12) {
        const settings::MonthStyle &month = CalendarSettings.Months[std::size_t(CurMonth - 1)];
        CurPos = month.Position + 1;
        ScaleCalendar(factor, CurPos);
        cal.imgPic->setPicture(MonthPicture(CurMonth, CurSize));
        if (pop)
            pop->m021(CurPos).setChecked(true);
        ApplyWeekdayColor(month.Colors[0], month.Colors[1], month.Colors[2]);
        if (pop) {
            pop->m071(month.Colors[0]).setChecked(true);
            pop->m072(month.Colors[1]).setChecked(true);
            pop->m073(month.Colors[2]).setChecked(true);
        }
    }

    ApplyBold(CalendarSettings.Bold == 1);
    // One paint for everything above, once control is back in the event loop: painting here
    // at once would paint every control a second time for the updates the changes posted.
    cal.update();
}

void PrefetchFirstPicture()
{
    // Read once: the window's first load takes what was read here.
    const QString path = settings::settingsLocation(toolkit::programDirectory()).readPath;
    settings::LoadResult read = settings::loadSettingsFile(path);
    const settings::CalendarSettings &stored = read.settings;
    const auto month = std::size_t(toolkit::today().month() - 1);
    // A month with a photo of its own decodes that at its refresh instead.
    if (stored.Photos[month].isEmpty())
        PictureSet::instance().prefetch(
            PictureSet::holderFor(stored.Months[month].Picture, stored.Size));
    frmCal::setStartTextFont(frmCal::startTextFont(stored.Size, stored.Bold == 1));
    KeepStartSettings(path, std::move(read));
}

void InitialMonthSelection()
{
    frmCal &cal = frmCal::instance();
    LoadSettings();
    const QDate today = toolkit::today();
    cal.cboYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    cal.cboMonth->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    cal.cboMonth_Click();
    cal.lblYM->setCaption(QString());
}

} // namespace modSystem
