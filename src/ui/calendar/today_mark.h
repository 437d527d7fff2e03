// Today's day number marked on the main window's grid while the Today option is on.
#pragma once

namespace modSystem {

// Marks the cell of the month on show (CurYear, CurMonth) that holds today's date with a fill
// behind its number (todaymark::markFill of the number's colour) and clears the mark of every
// other cell; with the Today option off, or today in another month, no cell is marked. Nothing
// else changes: the cells keep their place, size, text and colour. Keeps the day watch running
// while the option is on, so that the mark moves at midnight. Cannot fail.
void MarkToday();

} // namespace modSystem
