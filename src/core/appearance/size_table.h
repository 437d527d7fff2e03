// The two size modes and the calendar element sizes that follow from a scale factor.
#pragma once

#include <optional>

namespace appearance {

// Window and picture size of a size mode, and the factor its calendar is scaled by.
struct ModeSize
{
    int windowWidthTwips;
    int windowHeightTwips;
    int pictureWidth; // window units
    int pictureHeight;
    double factor;
};

// Mode 2 is 800 x 600, mode 3 is 1024 x 768; any other mode has no size (nullopt).
std::optional<ModeSize> modeSize(int mode);

// One element's size as the property values it receives: window units and points.
struct ElementSize
{
    float height;
    float width;
    float fontSize;
};

// The sizes of every kind of calendar element for one factor. The selectors' heights are
// never set (a drop-down list's height follows its font), so their height is left at 0.
struct ElementSizes
{
    ElementSize yearMonthLabel; // lblY2 and lblM2
    ElementSize title; // lblYM
    ElementSize yearSelector; // cboYear
    ElementSize monthSelector; // cboMonth
    ElementSize cell; // lblMon(0..6) and Dy(0..37)
};

// Each size is its design constant times factor, formed in double and stored as float.
ElementSizes elementSizes(double factor);

} // namespace appearance
