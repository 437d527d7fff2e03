#include "core/windows/slide_rules.h"

namespace slideshow {

std::optional<int> intervalFor(int listPosition)
{
    if (listPosition < 0 || listPosition >= int(IntervalsMs.size()))
        return std::nullopt;
    return IntervalsMs[std::size_t(listPosition)];
}

int pictureOffset(int sizeMode)
{
    return sizeMode == 3 ? 6 : 0;
}

Outcome forward(State &s)
{
    if (s.autoRun)
        return Outcome::PressStop;
    s.slideMonth = s.slideMonth < 12 ? s.slideMonth + 1 : 1;
    s.autoRun = false;
    return Outcome::ShowMonth;
}

Outcome back(State &s)
{
    if (s.autoRun)
        return Outcome::PressStop;
    s.slideMonth = s.slideMonth > 1 ? s.slideMonth - 1 : 12;
    s.autoRun = false;
    return Outcome::ShowMonth;
}

Outcome start(State &s, int listPosition)
{
    // Without a chosen interval the one in use stays; a stopped timer would leave the run
    // stuck with no tick, so it takes the interval the bar starts with.
    const int keep = s.intervalMs > 0 ? s.intervalMs : IntervalsMs[InitialInterval];
    s.intervalMs = intervalFor(listPosition).value_or(keep);
    s.slideMonth = 1;
    s.autoRun = true;
    return Outcome::ShowJanuaryPicture;
}

Outcome tick(State &s)
{
    if (s.slideMonth < 12) {
        ++s.slideMonth;
        return Outcome::ShowMonth;
    }
    s.intervalMs = 0;
    s.autoRun = false;
    return Outcome::Finished;
}

Outcome stop(State &s)
{
    s.intervalMs = 0;
    s.autoRun = false;
    return Outcome::Nothing;
}

} // namespace slideshow
