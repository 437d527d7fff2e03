// The wait before a capture, while the window and the window system settle.
#pragma once

#include <functional>

namespace wallpaper {

// About three seconds of elapsed time on a monotonic clock (a pause across midnight ends on
// time like any other), with window events handled meanwhile: the window repaints and the user
// can go on working.
void pauseBeforeCapture();

// Puts pause in place of the real one (tests let pending events run instead of waiting); an
// empty function restores the real pause.
void setCapturePause(std::function<void()> pause);

} // namespace wallpaper
