/*
 * Implements IntervalTimer over a QTimer: setInterval stops or restarts it and records the
 * interval, and each timeout calls onTick if one is set.
 */
#include "ui/toolkit/interval_timer.h"

#include <QTimer>

namespace windowkit {

namespace {

class QtIntervalTimer final : public IntervalTimer
{
public:
    QtIntervalTimer()
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (onTick)
                onTick();
        });
    }

    void setInterval(int ms) override
    {
        // Zero or negative stops the timer and reads back as 0; start() restarts the count even
        // when the interval is unchanged.
        if (ms <= 0) {
            timer_.stop();
            interval_ = 0;
            return;
        }
        interval_ = ms;
        timer_.start(ms);
    }

    int interval() const override { return interval_; }

private:
    QTimer timer_;
    int interval_ = 0;
};

} // namespace

std::unique_ptr<IntervalTimer> createIntervalTimer()
{
    return std::make_unique<QtIntervalTimer>();
}

} // namespace windowkit
