/*
 * Gives the window and picture sizes of size modes 2 and 3. Scales the calendar's design-time
 * element sizes and 9-point font by a factor.
 */
#include "core/appearance/size_table.h"

namespace appearance {

std::optional<ModeSize> modeSize(int mode)
{
    switch (mode) {
    case 2:
        return ModeSize {12000, 9000, 800, 600, 1.25};
    case 3:
        return ModeSize {15360, 11520, 1024, 768, 1.6};
    default:
        return std::nullopt;
    }
}

namespace {

ElementSize scaled(double height, double width, double factor)
{
    constexpr double FontPoints = 9;
    return {float(height * factor), float(width * factor), float(FontPoints * factor)};
}

} // namespace

ElementSizes elementSizes(double factor)
{
    ElementSizes s {};
    s.yearMonthLabel = scaled(13, 19.969, factor);
    s.title = scaled(13, 87.996, factor);
    // The selectors' heights are not part of the table: 0 here, never assigned.
    s.yearSelector = scaled(0, 52.917, factor);
    s.monthSelector = scaled(0, 36.942, factor);
    // With mode 3's factor 1.6, a cell is 24 high and 23.9632 wide at 14.4 points.
    s.cell = scaled(15, 14.977, factor);
    return s;
}

} // namespace appearance
