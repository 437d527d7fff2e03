// Size modes of the main window and the scaling of its calendar.
#pragma once

namespace modSystem {

// Resizes the window and the picture to mode (2 or 3), keeping the window's screen position;
// with rescale also scales and places the calendar for the mode and CurPos. Always shows the
// selectors. Throws RuntimeError 5 before changing anything for another mode.
void ApplySizeMode(int mode, bool rescale);

// Sets every calendar element's size and font size to its constant times factor, then places
// the calendar at position for CurSize. A position (or CurSize) without an origin moves nothing.
void ScaleCalendar(double factor, int position);

// Sets every calendar element's size and font size to its constant times factor; nothing moves.
void scaleCalendarElements(double factor);

// Shows or hides the year and month selectors and their labels; the title lblYM is left alone.
void ShowSelectors(bool visible);

} // namespace modSystem
