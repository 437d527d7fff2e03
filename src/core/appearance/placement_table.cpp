#include "core/appearance/placement_table.h"

#include <algorithm>
#include <cmath>

namespace appearance {

std::optional<Origin> calendarOrigin(int position, int sizeMode)
{
    // Mode 3's places come from 454.5 and 227.25 down and 390.4 and 780.8 across, rounded to the
    // nearest integer with ties to even: bottom rows start at 454, the centre at 227, right
    // columns at 781. Only the columns are the mode-2 ones times 1.28; the rows are not
    // (178 x 1.28 would give 228, 355 x 1.28 gives 454.4).
    static constexpr Origin Mode2[5] = {{0, 0}, {0, 355}, {305, 178}, {610, 0}, {610, 355}};
    static constexpr Origin Mode3[5] = {{0, 0}, {0, 454}, {390, 227}, {781, 0}, {781, 454}};
    if (position < 1 || position > 5)
        return std::nullopt;
    switch (sizeMode) {
    case 2:
        return Mode2[position - 1];
    case 3:
        return Mode3[position - 1];
    default:
        return std::nullopt;
    }
}

std::optional<LayoutConstants> layoutConstants(int sizeMode)
{
    // The whole-number offsets of mode 2 (7, 3 and the row step 30) are exact in double, so
    // adding them in double gives the same sums as adding them as integers.
    switch (sizeMode) {
    case 2:
        return LayoutConstants {9.985, 79.875,   104.83625, 154.75875, 60.0, 7,
                                3,     24.96125, 3.994,     34.0,      30};
    case 3:
        return LayoutConstants {12.7808, 102.24,  134.1904, 198.0912, 76.8, 5.5,
                                1.5,     31.9504, 3.994,    40.0,     38.4};
    default:
        return std::nullopt;
    }
}

std::optional<CalendarPlaces> calendarPlaces(std::int16_t x, std::int16_t y, int sizeMode)
{
    const std::optional<LayoutConstants> k = layoutConstants(sizeMode);
    if (!k)
        return std::nullopt;
    return calendarPlaces(x, y, *k);
}

CalendarPlaces calendarPlaces(std::int16_t x, std::int16_t y, const LayoutConstants &constants)
{
    const LayoutConstants *k = &constants;
    // The origin goes last: x + (offset), never (x + a) + b, so the rounding matches.
    const auto at = [x, y](double dx, double dy) {
        return UnitPoint {float(double(x) + dx), float(double(y) + dy)};
    };
    CalendarPlaces p {};
    p.yearLabel = at(k->yearLabelLeft, k->labelTop);
    p.monthLabel = at(k->monthLabelLeft, k->labelTop);
    p.title = at(k->titleLeft, k->labelTop);
    p.yearSelector = at(k->yearSelectorLeft, k->selectorTop);
    p.monthSelector = at(k->monthSelectorLeft, k->selectorTop);
    for (int c = 0; c < 7; ++c)
        p.weekdays[std::size_t(c)] = at(c * k->columnStep + k->columnInset, k->weekdayRowTop);
    for (int i = 0; i < 38; ++i) {
        const int c = i % 7;
        const int r = i / 7;
        p.days[std::size_t(i)]
            = at(c * k->columnStep + k->columnInset, (r + 1) * k->rowStep + k->weekdayRowTop);
    }
    return p;
}

std::optional<SizedLayout> layoutForSize(int width, int height)
{
    if (!pictureSizeAccepted(width, height))
        return std::nullopt;
    // The fixed sizes' margins in window units at factor 1: 190 / 1.25 across, 245 / 1.25 down.
    constexpr double BlockAcross = 152;
    constexpr double BlockDown = 196;
    const double w = width;
    const double h = height;
    // The 640 x 480 design fitted inside the picture, so that the text keeps its size however
    // the screen is turned.
    const double factor = std::min(h / 480.0, w / 640.0);
    // Ties to even, as the 1024 x 768 origins were rounded.
    const auto round = [](double v) {
        return std::int16_t(std::nearbyint(v));
    };
    const double right = w - BlockAcross * factor;
    const double bottom = h - BlockDown * factor;
    SizedLayout layout {};
    layout.factor = factor;
    layout.origins
        = {Origin {0, 0}, Origin {0, round(bottom)}, Origin {round(right / 2), round(bottom / 2)},
           Origin {round(right), 0}, Origin {round(right), round(bottom)}};
    if (width == 800 && height == 600) {
        layout.constants = *layoutConstants(2);
    } else if (width == 1024 && height == 768) {
        layout.constants = *layoutConstants(3);
    } else {
        LayoutConstants k = *layoutConstants(3);
        const double by = factor / 1.6;
        for (double *v : {&k.yearSelectorLeft, &k.yearLabelLeft, &k.monthSelectorLeft,
                          &k.monthLabelLeft, &k.titleLeft, &k.labelTop, &k.selectorTop,
                          &k.columnStep, &k.columnInset, &k.weekdayRowTop, &k.rowStep})
            *v *= by;
        layout.constants = k;
    }
    return layout;
}

} // namespace appearance
