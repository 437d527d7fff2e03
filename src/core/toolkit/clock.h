// The time of day, today's date and the pumping of pending events; tests replace all three.
#pragma once

#include <QDate>

#include <functional>

namespace toolkit {

struct ClockSource
{
    std::function<double()> secondsSinceMidnight;
    std::function<QDate()> today;
    std::function<void()> processEvents;
};

// Seconds since local midnight, with fractions.
double secondsSinceMidnight();
// Today's local date.
QDate today();
// Lets pending window events run, as a long command does to keep the window alive.
void processPendingEvents();

// The system's clock and the running application's event queue.
ClockSource systemClock();
// Replaces the parts that are set in source; empty parts keep the ones in place.
void setClockSource(const ClockSource &source);

// For process-level tests: when SORANO_TODAY holds a date as YYYY-MM-DD, today is that date
// for the whole run. Anything else in it is ignored.
void installTodayFromEnvironment();

// Puts a clock in place for a scope and restores the previous one after it.
class ScopedClock
{
public:
    explicit ScopedClock(const ClockSource &source);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    ClockSource previous_;
};

} // namespace toolkit
