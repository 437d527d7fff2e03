// What the user's calendars put on a month's days: days off, days with events, and the events
// named in a day's tip.
#pragma once

#include "core/calendar/event_calendar.h"
#include "core/calendar/month_marks.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace events {

// A calendar to mark a month with: its parsed events and whether its all-day events are days off.
struct MarkingCalendar
{
    Calendar calendar;
    bool daysOff = false;
};

// The marks of year/month from the calendars, the days reckoned in zone. Calendars that did not
// parse mark nothing.
MonthMarks monthMarks(const QList<MarkingCalendar> &calendars, int year, int month,
                      const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace events
