// Dates and times of the calendar reader as "wall" seconds: a clock's reading as written.
#pragma once

#include <QDate>
#include <QTime>

#include <libical/ical.h>

#include <optional>

namespace events::ical {

// A wall time is the seconds from 1970-01-01 00:00 of whatever clock the value is in; it turns
// into a moment (seconds since the epoch) only once its clock is known.
inline constexpr qint64 Day = 86'400;

qint64 wallOf(QDate d, int secs = 0);
QDate dateOf(qint64 wall);
QTime timeOf(qint64 wall);
int yearOf(qint64 wall);

// The wall time of a libical value, nothing for a date that does not exist or lies outside the
// years 1..9999 (libical keeps "20250230" as written).
std::optional<qint64> wallOf(const icaltimetype &t);

// A floating libical value (or a date) for a wall time.
icaltimetype icalOf(qint64 wall, bool date);

} // namespace events::ical
