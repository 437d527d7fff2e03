// Colour and weight of the calendar's text on the main window.
#pragma once

namespace modSystem {

// Makes weekday, saturday and holiday (palette indices) the colours in effect: colours the
// year/month header, both selectors and the headers "月" to "金" with the weekday colour, stores
// the three, then redraws the month with FillMonth, which colours "日", "土" and the days.
// Failures (toolkit::RuntimeError) propagate: a weekday index outside 0..15 (5) before anything
// changes; a Saturday or holiday index outside 0..15 after the three are stored, from FillMonth,
// as is any failure of FillMonth.
void ApplyWeekdayColor(int weekday, int saturday, int holiday);

// Sets bold or normal weight on all 50 text controls of the calendar: the header, both
// selectors, the weekday headers and every day cell. Sizes and places do not change.
void ApplyBold(bool bold);

} // namespace modSystem
