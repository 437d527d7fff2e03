// What the user's calendars put on a month's days (days off, days with events, a day's tip), as
// plain values that the window and the wallpapers show.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// How many events a day's tip names before "他 N 件".
inline constexpr int TipEvents = 5;

// A day's tip: its holiday's name (if any) and its events, one a line ("9:30 定例会議", or the
// summary alone for an all-day event), then "他 N 件" for the rest.
QString dayTip(const QString &holiday, const DayMarks &day);

} // namespace events
