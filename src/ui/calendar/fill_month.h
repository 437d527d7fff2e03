// Lays the month named by the selectors out on the main window's day grid.
#pragma once

namespace modSystem {

// Shows the month of frmCal's selectors: colours the Sunday and Saturday headers, writes the
// two-digit day numbers into Dy in the colours of their day categories, gives each holiday's cell
// the holiday's name as its tooltip (no tooltip on other cells), sets CurYear and CurMonth, and
// checks the items of the three colour menus that match the colours in effect. The holidays are
// those of the program's own rules, or those of the law when the LawHolidays option is on. Today's
// number is marked when the Today option is on (MarkToday). When the user's calendars have their
// marks for the month (usercal::UserCalendars), a day off of theirs takes the holiday colour, a
// day with events a bar under its number, and its events join its tooltip; until then they are
// asked for, and the month is filled again when they come.
//
// Failures (toolkit::RuntimeError) propagate to the caller:
// - a colour in effect outside 0..15 (5): raised after at most the header labels changed, before
//   any day cell changes;
// - a year text that is not a whole number from 1 to 9999, or a month text not from 1 to 12 (13):
//   raised after the header colours and before any day cell, CurYear or CurMonth changes.
//
// The number of days shown comes from MonthDays (29 for February of a leap year), never more than
// the month really has; while MonthDays is still unfilled (zero) the grid is left blank.
void FillMonth();

} // namespace modSystem
