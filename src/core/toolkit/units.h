// Conversions between twips, window units, points and screen pixels.
#pragma once

namespace toolkit::units {

// Window sizes are given in twips, 15 to a pixel.
constexpr double TwipsPerPixel = 15.0;
// The main window maps 640 x 480 units over a 9615 x 7200 twip client area.
constexpr double TwipsPerUnitX = 9615.0 / 640.0;
constexpr double TwipsPerUnitY = 7200.0 / 480.0;
// Fonts are laid out at 96 dpi whatever the screen, so a wallpaper looks the same everywhere.
constexpr double PixelsPerPoint = 96.0 / 72.0;

int twipsToPixels(double twips);
int unitsToPixelsX(double units);
int unitsToPixelsY(double units);
int pointsToPixels(double points);

} // namespace toolkit::units
