// The program's answer to the forms' events: which procedure runs for each.
#pragma once

namespace program {

// Gives frmCal's and frmPop's events their handlers. The start calls it before the first form
// is made; calling it again changes nothing.
void connectForms();

} // namespace program
