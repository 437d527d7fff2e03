// Follows the date for the main window: at midnight, and within a minute of the machine waking on
// a new day, today's mark moves.
#pragma once

#include "ui/toolkit/interval_timer.h"

#include <memory>

namespace modSystem {

class DayWatch
{
public:
    // The watch of the main window; its timer is the real one until a test sets another.
    static DayWatch &instance();

    // Runs while on is true, stopped otherwise. Turning it on while it runs changes nothing.
    void follow(bool on);
    bool following() const { return timer_ && timer_->interval() > 0; }

    // Each tick marks today again (MarkToday) and waits for the next midnight, a minute at most:
    // timers do not count the time the machine sleeps, so a wait of hours could end long after
    // the day changed.
    void tick();

    // Puts timer in place of the real one (tests drive the ticks by hand); stops the old one.
    void setTimer(std::unique_ptr<windowkit::IntervalTimer> timer);
    windowkit::IntervalTimer &timer();

    // Milliseconds from secondsSinceMidnight until just past the next midnight, at most a minute.
    static int waitFrom(double secondsSinceMidnight);

private:
    DayWatch() = default;
    void schedule();

    std::unique_ptr<windowkit::IntervalTimer> timer_;
};

} // namespace modSystem
