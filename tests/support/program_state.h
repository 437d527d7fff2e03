// The program back to its state at start between tests: the shared values, the date watch that
// today's mark runs, and the photo messages already given.
#pragma once

#include "app/form_events.h"
#include "ui/calendar/day_watch.h"
#include "ui/calendar/month_picture.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/modsystem.h"

namespace fixture {

inline void resetState()
{
    // The forms raise their events to the program's handlers, as in the real program.
    program::connectForms();
    modSystem::resetState();
    modSystem::DayWatch::instance().follow(false);
    modSystem::forgetPhotoMessages();
    usercal::UserCalendars::instance().reset();
}

} // namespace fixture
