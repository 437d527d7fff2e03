/*
 * Keeps one process-wide ClockSource behind the free functions; setClockSource and
 * installTodayFromEnvironment replace parts of it, and ScopedClock copies the whole source and
 * puts it back on destruction, so nested scopes restore correctly only when they end in reverse
 * order.
 */
#include "core/toolkit/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

namespace toolkit {

namespace {

ClockSource &current()
{
    // A function-local static, built from systemClock on the first call, so every caller reads and
    // changes one shared source.
    static ClockSource source = systemClock();
    return source;
}

} // namespace

ClockSource systemClock()
{
    // The time divides milliseconds since midnight by 1000.0, so 12:00:00.250 gives 43200.25.
    return {
        [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; },
        [] { return QDate::currentDate(); },
        [] { QCoreApplication::processEvents(); },
    };
}

void setClockSource(const ClockSource &source)
{
    ClockSource &c = current();
    if (source.secondsSinceMidnight)
        c.secondsSinceMidnight = source.secondsSinceMidnight;
    if (source.today)
        c.today = source.today;
    if (source.processEvents)
        c.processEvents = source.processEvents;
}

void installTodayFromEnvironment()
{
    const QDate date = QDate::fromString(qEnvironmentVariable("SORANO_TODAY"), Qt::ISODate);
    if (date.isValid())
        current().today = [date] {
            return date;
        };
}

double secondsSinceMidnight()
{
    return current().secondsSinceMidnight();
}

QDate today()
{
    return current().today();
}

void processPendingEvents()
{
    current().processEvents();
}

ScopedClock::ScopedClock(const ClockSource &source)
    : previous_(current())
{
    setClockSource(source);
}

ScopedClock::~ScopedClock()
{
    current() = previous_;
}

} // namespace toolkit
