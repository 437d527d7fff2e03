// Where today lies on a month's grid, and the colours of its mark.
#pragma once

#include <QColor>
#include <QDate>

#include <optional>

namespace todaymark {

// The cell (0..36, 7 columns from Sunday) of the grid of year/month that holds today, or nothing
// when today lies in another month or the month is none (year outside 1..9999, month outside
// 1..12).
std::optional<int> todayCell(int year, int month, const QDate &today);

// The fill behind today's number: white or black, whichever stands further from the number's own
// colour (by contrast ratio of relative luminance), partly transparent so that the picture still
// shows through, but opaque enough that the number keeps at least 3:1 against the fill over any
// picture. The number keeps its colour; the label rings the fill in that colour.
QColor markFill(const QColor &number);

} // namespace todaymark
