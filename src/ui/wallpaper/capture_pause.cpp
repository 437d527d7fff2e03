#include "ui/wallpaper/capture_pause.h"

#include <QEventLoop>
#include <QTimer>

namespace wallpaper {

namespace {

constexpr int PauseMilliseconds = 3000;

std::function<void()> &replacement()
{
    static std::function<void()> pause;
    return pause;
}

} // namespace

void pauseBeforeCapture()
{
    if (replacement()) {
        replacement()();
        return;
    }
    // A local loop rather than a busy wait: events flow and the processor stays idle. A precise
    // timer, since a coarse one may end up to 5 % early.
    QEventLoop loop;
    QTimer::singleShot(PauseMilliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void setCapturePause(std::function<void()> pause)
{
    replacement() = std::move(pause);
}

} // namespace wallpaper
