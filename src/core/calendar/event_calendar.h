// The user's calendars: an iCalendar text read once, and the events that fall on each day of a
// month, recurrences expanded.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>

namespace events {

// One occurrence of an event, in the time zone it was asked for.
struct Event
{
    QString summary;
    QDateTime start; // an all-day event's first day at 00:00
    QDateTime end; // exclusive; equal to start for an instant
    bool allDay = false;
};

struct CalendarData;

// A parsed calendar, or why there is none. Copies share what was parsed, which holds no libical
// object and is never changed after parseCalendar returns: zones are resolved and turned into
// rules of our own when the calendar is read, and asking a month keeps all its working state
// (tables of zone changes, libical iterators) to itself. So any number of threads may ask months
// of one calendar at once. parseCalendar is to be called from one thread at a time.
struct Calendar
{
    bool ok = false;
    QString name; // X-WR-CALNAME, empty if none
    QString error; // Japanese, short, when !ok
    int cutShort = 0; // how many series had their COUNT walked only part way (hostile rules)
    std::shared_ptr<const CalendarData> data;
};

// The calendar in an iCalendar text. Anything that is not one (empty, a web page, other bytes)
// gives ok = false and the reason in error; parts of a calendar that cannot be read are left out.
Calendar parseCalendar(const QByteArray &ics);

// For each day 1..daysInMonth of year/month, the events that touch that day in zone (floating
// times are taken in zone too), sorted by start. Index 0 is day 1. A calendar that is not ok
// gives the month's days empty; a year outside 1..9999 or a month outside 1..12 an empty list.
// Each series takes a bounded number of steps (hostile rules are cut short, never waited on);
// cutShort, when given, tells whether any series of this month was. Series that ended before
// the month or begin after it cost nothing.
QList<QList<Event>> eventsOfMonth(const Calendar &calendar, int year, int month,
                                  const QTimeZone &zone = QTimeZone::systemTimeZone(),
                                  bool *cutShort = nullptr);

} // namespace events
