/*
 * Turns dates and libical times into wall seconds counted from 1970-01-01 on the value's own
 * clock, and back, through Julian day numbers; days are floored, so walls before 1970 map to
 * earlier dates.
 */
#include "core/calendar/ical_time.h"

#include <algorithm>

namespace events::ical {

namespace {

constexpr qint64 UnixEpochJulianDay = 2'440'588;

qint64 daysOf(qint64 wall)
{
    // Floor division: a wall of -1 is day -1, 1969-12-31, not day 0.
    return wall >= 0 ? wall / Day : -((-wall + Day - 1) / Day);
}

} // namespace

qint64 wallOf(QDate d, int secs)
{
    return (d.toJulianDay() - UnixEpochJulianDay) * Day + secs;
}

QDate dateOf(qint64 wall)
{
    return QDate::fromJulianDay(daysOf(wall) + UnixEpochJulianDay);
}

QTime timeOf(qint64 wall)
{
    // Because days are floored, the remainder stays in 0..86399 even for negative walls.
    return QTime::fromMSecsSinceStartOfDay(int((wall - daysOf(wall) * Day) * 1000));
}

int yearOf(qint64 wall)
{
    return dateOf(wall).year();
}

std::optional<qint64> wallOf(const icaltimetype &t)
{
    if (icaltime_is_null_time(t) || t.year < 1 || t.year > 9999)
        return std::nullopt;
    const QDate d(t.year, t.month, t.day);
    if (!d.isValid())
        return std::nullopt;
    if (t.is_date)
        return wallOf(d);
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    // A leap second, 60, is read as 59 so the wall stays within its minute.
    return wallOf(d, t.hour * 3600 + t.minute * 60 + std::min(t.second, 59));
}

icaltimetype icalOf(qint64 wall, bool date)
{
    icaltimetype t = icaltime_null_time();
    const QDate d = dateOf(wall);
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = date ? 1 : 0;
    if (!date) {
        const QTime time = timeOf(wall);
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    }
    return t;
}

} // namespace events::ical
