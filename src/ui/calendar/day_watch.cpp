#include "ui/calendar/day_watch.h"

#include "core/toolkit/clock.h"
#include "ui/calendar/today_mark.h"

#include <algorithm>
#include <cmath>

namespace modSystem {

namespace {

constexpr int MaxWaitMs = 60'000;
// Past midnight by a little, so that the clock surely reads the new day.
constexpr int PastMidnightMs = 200;

} // namespace

DayWatch &DayWatch::instance()
{
    static DayWatch watch;
    return watch;
}

int DayWatch::waitFrom(double secondsSinceMidnight)
{
    const double left = std::max(0.0, 86'400.0 - secondsSinceMidnight) * 1000.0;
    return int(std::min<double>(MaxWaitMs, std::ceil(left) + PastMidnightMs));
}

windowkit::IntervalTimer &DayWatch::timer()
{
    if (!timer_)
        setTimer(windowkit::createIntervalTimer());
    return *timer_;
}

void DayWatch::setTimer(std::unique_ptr<windowkit::IntervalTimer> timer)
{
    if (timer_) {
        timer_->onTick = nullptr;
        timer_->setInterval(0);
    }
    timer_ = std::move(timer);
    timer_->onTick = [this] {
        tick();
    };
}

void DayWatch::follow(bool on)
{
    if (!on) {
        if (timer_)
            timer_->setInterval(0);
        return;
    }
    if (!following())
        schedule();
}

void DayWatch::schedule()
{
    timer().setInterval(waitFrom(toolkit::secondsSinceMidnight()));
}

void DayWatch::tick()
{
    // The mark may have been turned off meanwhile; MarkToday stops the watch then.
    MarkToday();
    if (following())
        schedule();
}

} // namespace modSystem
