// Bringing the main window into the state stored for the month chosen in the selectors.
#pragma once

namespace modSystem {

// Fills the grid, then applies the stored size, the month's position, picture and colours, and
// the stored weight, and repaints. Failures propagate to the caller: the selectors' handlers
// stop there silently and what was already changed stays.
void RefreshMonth();

// The last part of start-up: loads the settings, puts today's year and month into the
// selectors and shows that month.
void InitialMonthSelection();

} // namespace modSystem
