#include "app/form_events.h"

#include "app/commands.h"
#include "app/refresh.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/first_frame.h"
#include "ui/wallpaper/renew/date_watch.h"

namespace program {

void connectForms()
{
    frmCal::Events &cal = frmCal::events();
    cal.Form_Load = [](frmCal &form) {
        modSystem::InitialMonthSelection();
        // Where nothing in the session renews the wallpaper at midnight, the open window does.
        wallpaper::renew::watchDate(&form);
        // The user's calendars are read once the first frame is on screen, so that it neither
        // waits for them nor shares the processor with them; their marks follow.
        toolkit::afterFirstPaint(&form, [] { usercal::UserCalendars::instance().reload(true); });
    };
    // The month on show takes its calendars' marks when they come; a selector holding typed
    // text that is no month leaves the grid as it is.
    usercal::UserCalendars::instance().onMarks = [](int year, int month) {
        if (year == modSystem::CurYear && month == modSystem::CurMonth)
            toolkit::runSilently(modSystem::FillMonth);
    };
    // A failed refresh stops where it failed, without a message; what it did stays.
    cal.cboYear_Click = [] {
        toolkit::runSilently(modSystem::RefreshMonth);
    };
    cal.cboMonth_Click = [] {
        toolkit::runSilently(modSystem::RefreshMonth);
    };

    frmPop::Events &pop = frmPop::events();
    pop.m01_Click = commands::m01_Click;
    pop.m021_Click = commands::m021_Click;
    pop.m031_Click = commands::m031_Click;
    pop.m04_Click = commands::m04_Click;
    pop.m051_Click = commands::m051_Click;
    pop.m061_Click = commands::m061_Click;
    pop.m071_Click = commands::m071_Click;
    pop.m072_Click = commands::m072_Click;
    pop.m073_Click = commands::m073_Click;
    pop.m09_Click = commands::m09_Click;
    pop.m101_Click = commands::m101_Click;
    pop.m10_Click = commands::m10_Click;
}

} // namespace program
