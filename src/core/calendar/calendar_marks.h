// What the user's calendars put on a month's days: days off, days with events, and the events
// named in a day's tip.
#pragma once

#include "core/calendar/event_calendar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace events {

// One day of a month as the calendars mark it.
struct DayMarks
{
    bool off = false; // a calendar of days off has an event on it
    bool marked = false; // another calendar has an event on it
    QStringList lines; // the first TipEvents events of every calendar, by start time
    int more = 0; // how many events the lines leave out

    bool operator==(const DayMarks &) const = default;
};

// The calendars' marks on the days of one month; days[0] is the 1st.
struct MonthMarks
{
    int year = 0;
    int month = 0;
    QList<DayMarks> days;

    bool operator==(const MonthMarks &) const = default;
};

// A calendar to mark a month with: its parsed events and whether its days are days off.
struct MarkingCalendar
{
    Calendar calendar;
    bool daysOff = false;
};

// How many events a day's tip names before "他 N 件".
inline constexpr int TipEvents = 5;

// The marks of year/month from the calendars, the days reckoned in zone. Calendars that did not
// parse mark nothing.
MonthMarks monthMarks(const QList<MarkingCalendar> &calendars, int year, int month,
                      const QTimeZone &zone = QTimeZone::systemTimeZone());

// A day's tip: its holiday's name (if any) and its events, one a line ("9:30 定例会議", or the
// summary alone for an all-day event), then "他 N 件" for the rest.
QString dayTip(const QString &holiday, const DayMarks &day);

} // namespace events
