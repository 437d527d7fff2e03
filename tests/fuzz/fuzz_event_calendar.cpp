// The reader of the user's calendars over any bytes: a refusal says why and gives empty months;
// a calendar gives each day of a month only events that touch that day, sorted by start, and the
// same events when asked again.
#include "core/calendar/event_calendar.h"

#include <QByteArray>
#include <QDate>
#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

namespace {

// The events of day (of the month asked) in zone must touch that day.
void checkDay(const QList<events::Event> &list, QDate day, const QTimeZone &zone)
{
    const QDateTime dayStart = day.startOfDay(zone), dayEnd = day.addDays(1).startOfDay(zone);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const events::Event &e = list[i];
        if (!e.start.isValid() || !e.end.isValid() || e.end < e.start)
            std::abort();
        if (i > 0 && e.start < list[i - 1].start)
            std::abort();
        if (e.allDay) {
            if (e.start.date() > day || e.end.date() <= day)
                std::abort();
        } else if (e.start >= dayEnd
                   || (e.end <= dayStart && !(e.end == e.start && e.start == dayStart))) {
            std::abort();
        }
    }
}

void checkMonth(const events::Calendar &calendar, int year, int month, const QTimeZone &zone)
{
    const QList<QList<events::Event>> days = events::eventsOfMonth(calendar, year, month, zone);
    const QDate first(year, month, 1);
    if (days.size() != first.daysInMonth())
        std::abort();
    for (qsizetype d = 0; d < days.size(); ++d) {
        if (!calendar.ok && !days[d].isEmpty())
            std::abort();
        checkDay(days[d], first.addDays(d), zone);
    }
    // Asking again gives the same: nothing of one asking stays for the next.
    const QList<QList<events::Event>> again = events::eventsOfMonth(calendar, year, month, zone);
    for (qsizetype d = 0; d < days.size(); ++d) {
        if (again[d].size() != days[d].size())
            std::abort();
        for (qsizetype i = 0; i < days[d].size(); ++i) {
            if (again[d][i].start != days[d][i].start || again[d][i].summary != days[d][i].summary)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const events::Calendar calendar = events::parseCalendar(text);
    if (calendar.ok == !calendar.error.isEmpty())
        std::abort();
    // The seeds' events lie in 2025; the month and zone follow the input so both are varied.
    static const QTimeZone tokyo("Asia/Tokyo"), losAngeles("America/Los_Angeles");
    const int month = 1 + int(size % 12);
    checkMonth(calendar, 2025, month, size & 1 ? tokyo : losAngeles);
    checkMonth(calendar, 1990 + int(size % 50), 13 - month, tokyo);
    return 0;
}
