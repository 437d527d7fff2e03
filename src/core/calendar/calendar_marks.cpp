#include "core/calendar/calendar_marks.h"

#include <algorithm>

namespace events {

MonthMarks monthMarks(const QList<MarkingCalendar> &calendars, int year, int month,
                      const QTimeZone &zone)
{
    MonthMarks marks;
    marks.year = year;
    marks.month = month;
    QList<QList<Event>> all;
    for (const MarkingCalendar &c : calendars) {
        const QList<QList<Event>> days = eventsOfMonth(c.calendar, year, month, zone);
        if (marks.days.isEmpty())
            marks.days.resize(days.size());
        if (all.isEmpty())
            all.resize(days.size());
        for (qsizetype d = 0; d < days.size() && d < marks.days.size(); ++d) {
            // A calendar of days off makes days off of its all-day events only: its timed ones
            // (a weekly meeting in a company calendar) are events like any other's.
            for (const Event &e : days[d])
                (c.daysOff && e.allDay ? marks.days[d].off : marks.days[d].marked) = true;
            all[d] += days[d];
        }
    }
    for (qsizetype d = 0; d < all.size(); ++d) {
        QList<Event> &events = all[d];
        // All-day events first, then by start, as a day view lists them.
        std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
            if (a.allDay != b.allDay)
                return a.allDay;
            return a.start < b.start;
        });
        DayMarks &day = marks.days[d];
        for (const Event &e : events) {
            if (day.lines.size() == TipEvents) {
                ++day.more;
                continue;
            }
            const QString summary = e.summary.isEmpty() ? QStringLiteral("(無題)") : e.summary;
            // An event that began on an earlier day shows no time of its own on this one.
            const bool timeShown = !e.allDay && e.start.toTimeZone(zone).date().day() == d + 1
                && e.start.toTimeZone(zone).date().month() == month;
            day.lines << (timeShown
                              ? e.start.toTimeZone(zone).toString(QStringLiteral("H:mm ")) + summary
                              : summary);
        }
    }
    return marks;
}

} // namespace events
