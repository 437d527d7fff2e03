// Where the calendar goes on the picture: origins by position and size mode, the layout
// constants of each size, and the place of every calendar control for an origin.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>

namespace appearance {

// Top-left point of the calendar block, in window units.
struct Origin
{
    std::int16_t x;
    std::int16_t y;
};

// Position 1 top left, 2 bottom left, 3 centre, 4 top right, 5 bottom right, for size mode 2
// or 3. Any other position or mode has no origin (nullopt): the calendar stays where it is.
std::optional<Origin> calendarOrigin(int position, int sizeMode);

// Offsets from the origin for one size mode, in window units. The left offsets and the column
// step are the design-time values scaled by the mode's factor; the tops are not scaled.
struct LayoutConstants
{
    double yearSelectorLeft; // cboYear
    double yearLabelLeft; // lblY2
    double monthSelectorLeft; // cboMonth
    double monthLabelLeft; // lblM2
    double titleLeft; // lblYM
    double labelTop; // lblY2, lblM2, lblYM
    double selectorTop; // cboYear, cboMonth
    double columnStep;
    double columnInset;
    double weekdayRowTop;
    double rowStep;
};

// nullopt for a mode other than 2 or 3.
std::optional<LayoutConstants> layoutConstants(int sizeMode);

// A control's Left and Top as the property values it receives.
struct UnitPoint
{
    float left;
    float top;
};

struct CalendarPlaces
{
    UnitPoint yearLabel; // lblY2
    UnitPoint monthLabel; // lblM2
    UnitPoint title; // lblYM
    UnitPoint yearSelector; // cboYear
    UnitPoint monthSelector; // cboMonth
    std::array<UnitPoint, 7> weekdays; // lblMon(0..6)
    std::array<UnitPoint, 38> days; // Dy(0..37)
};

// Every control's place for the origin (x, y) in size mode 2 or 3; nullopt for another mode.
// Each offset is formed in double, the origin added last, and the sum stored as float.
std::optional<CalendarPlaces> calendarPlaces(std::int16_t x, std::int16_t y, int sizeMode);
// The same for any layout constants.
CalendarPlaces calendarPlaces(std::int16_t x, std::int16_t y, const LayoutConstants &k);

// The calendar on a picture of any size, in window units (a picture of W x H units).
struct SizedLayout
{
    double factor; // every element's size and font size is its constant times this
    std::array<Origin, 5> origins; // positions 1..5
    LayoutConstants constants;
};

// The smallest and largest picture side the calendar is laid out for.
inline constexpr int SmallestPictureWidth = 640;
inline constexpr int SmallestPictureHeight = 480;
inline constexpr int LargestPictureSide = 16384;
// And the most pixels: 40 megapixels (8K's 7680 x 4320 is 33) keeps the painting of one under
// 1 GiB of memory; a picture needs several layers of its size while it is painted.
inline constexpr qint64 LargestPictureArea = 40'000'000;

// Whether a wallpaper can be made at width x height: sides in range, pixels at most the largest.
constexpr bool pictureSizeAccepted(int width, int height)
{
    return width >= SmallestPictureWidth && height >= SmallestPictureHeight
        && width <= LargestPictureSide && height <= LargestPictureSide
        && qint64(width) * height <= LargestPictureArea;
}

// The sizes accepted, in English: "640x480 to 16384 on a side, 40 megapixels at most".
inline constexpr char AcceptedSizesText[]
    = "640x480 to 16384 on a side, 40 megapixels at most (7680x4320, 16384x2440)";

// The layout for a picture of width x height: the factor is height / 480, and the five places
// keep the fixed sizes' margins in proportion (the right-hand places begin 152 x factor before
// the right edge, the bottom places 196 x factor above the bottom edge, the centre halfway),
// rounded to the nearest integer with ties to even; so 800 x 600 and 1024 x 768 give exactly
// their modes' origins and constants. Other sizes take the 1024 x 768 constants scaled by
// factor / 1.6. A picture so narrow that the block would not fit across scales the block down
// to fit. nullopt outside 640 x 480 .. 16384 x 16384.
std::optional<SizedLayout> layoutForSize(int width, int height);

} // namespace appearance
