// Where the placement of any picture size puts the calendar's day cells, in pixels: for tests
// that look for a day's colour in a wallpaper of that size.
#pragma once

#include "core/appearance/placement_table.h"
#include "core/appearance/size_table.h"
#include "core/toolkit/units.h"

#include <QRect>
#include <QSize>

namespace daycells {

// Day cell i of the calendar at position (1 to 5) on a picture of that size.
inline QRect cellRect(QSize picture, int position, int i)
{
    using namespace toolkit::units;
    const auto layout = appearance::layoutForSize(picture.width(), picture.height());
    const appearance::Origin o = layout->origins.at(std::size_t(position - 1));
    const appearance::UnitPoint at
        = appearance::calendarPlaces(o.x, o.y, layout->constants).days.at(std::size_t(i));
    const appearance::ElementSize cell = appearance::elementSizes(layout->factor).cell;
    return {unitsToPixelsX(at.left), unitsToPixelsY(at.top), unitsToPixelsX(cell.width),
            unitsToPixelsY(cell.height)};
}

} // namespace daycells
