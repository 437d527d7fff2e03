// The menu's commands: what the program does for each of the menu form's events.
#pragma once

class frmPop;

namespace commands {

// Each takes the menu form and the index of the item picked.
void m01_Click(frmPop &pop, int index); // 1 the font chooser, 2 bold text
void m021_Click(frmPop &pop, int index); // the calendar's position
void m031_Click(frmPop &pop, int index); // the size mode
void m04_Click(frmPop &pop, int index); // 1 the settings dialog, 2 the slide show
void m051_Click(frmPop &pop, int index); // a wallpaper file at a size mode or the screen's size
void m061_Click(frmPop &pop, int index); // the desktop wallpaper: with, without calendar, a file
void m071_Click(frmPop &pop, int index); // the weekday colour
void m072_Click(frmPop &pop, int index); // the Saturday colour
void m073_Click(frmPop &pop, int index); // the holiday colour
void m09_Click(frmPop &pop, int index); // 1 help, 2 about, 3 exit
void m101_Click(frmPop &pop, int index); // the options

// The option menu opening: its marks that show a state of the system are refreshed.
void m10_Click(frmPop &pop);
// Marks the option items that show a state of the system rather than a stored value.
void showOptionStates(frmPop &pop);

} // namespace commands
