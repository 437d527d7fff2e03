/*
 * Converts twips, window units and points to whole screen pixels, rounding halves away from zero.
 */
#include "core/toolkit/units.h"

#include <cmath>

namespace toolkit::units {

int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

int unitsToPixelsX(double units)
{
    // For example, 640 units become 9615 twips, which is 641 pixels.
    return int(std::lround(units * TwipsPerUnitX / TwipsPerPixel));
}

int unitsToPixelsY(double units)
{
    return int(std::lround(units * TwipsPerUnitY / TwipsPerPixel));
}

int pointsToPixels(double points)
{
    return int(std::lround(points * PixelsPerPoint));
}

} // namespace toolkit::units
