// Placing the calendar block of the main window at an origin.
#pragma once

#include <cstdint>

namespace appearance {
struct CalendarPlaces;
}

namespace modSystem {

// Moves every calendar control to its place in places (Left and Top only).
void placeCalendarControls(const appearance::CalendarPlaces &places);

// Moves every calendar control relative to the origin (x, y) with the offsets of CurSize;
// sizes, captions and visibility stay. Throws RuntimeError 5 when CurSize is not 2 or 3.
void PlaceCalendar(std::int16_t x, std::int16_t y);

} // namespace modSystem
