// Bringing the main window into the state stored for the month chosen in the selectors.
#pragma once

namespace modSystem {

// Fills the grid, then applies the stored size, the month's position, picture and colours, and
// the stored weight, and repaints. Failures propagate to the caller: the selectors' handlers
// stop there silently and what was already changed stays.
void RefreshMonth();

// Starts decoding the picture the first month will show, so that it is ready when the window
// has been built, and gives the window the text font of the stored size and weight
// (frmCal::setStartTextFont). Reads the settings file the way LoadSettings will; changes no
// other state.
void PrefetchFirstPicture();

// The last part of start-up: loads the settings, puts today's year and month into the
// selectors and shows that month.
void InitialMonthSelection();

} // namespace modSystem
