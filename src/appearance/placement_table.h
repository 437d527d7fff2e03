// Where the calendar goes on the picture: origins by position and size mode, the layout
// constants of each size, and the place of every calendar control for an origin.
#pragma once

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

} // namespace appearance
