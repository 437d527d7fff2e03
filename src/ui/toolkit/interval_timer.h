// A timer with the one property the slide show uses; tests put a hand-driven one in its place.
#pragma once

#include <functional>
#include <memory>

namespace windowkit {

class IntervalTimer
{
public:
    virtual ~IntervalTimer() = default;
    // Milliseconds between ticks; 0 stops the timer. Setting a positive interval starts the
    // count afresh, also when it is the one in use.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;

    // Called on every tick, on the user-interface thread.
    std::function<void()> onTick;
};

// The real timer, ticking from the application's event loop.
std::unique_ptr<IntervalTimer> createIntervalTimer();

} // namespace windowkit
