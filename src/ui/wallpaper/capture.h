// Copying what the main window shows into a bitmap on the clipboard.
#pragma once

#include <QImage>

namespace modCapture {

// Renders frmCal's client area, as it stands, into a bitmap of exactly the size mode's pixel
// size (one device pixel per pixel, whatever the screen's scaling, and whatever size a window
// manager gave the window) and puts it on the clipboard, replacing
// what the clipboard held. A focused text field loses the focus first, so no blinking cursor
// ends up in the picture. False after a failure, which has already been shown to the user
// ("OleSetSub Ver.1.0"); the clipboard is then unchanged.
bool OleSetSub();

// frmCal's client area as it stands, rendered into an image of exactly its pixel size (device
// pixel ratio 1) on white, without the clipboard: what OleSetSub captures. The window need not
// be shown. Throws for a window of no size (RuntimeError 5) or an image that cannot be made
// (std::bad_alloc).
QImage renderWindow();
// The same at size from the window's top left, whatever size the window has now: a window
// manager may have made the window larger (a tiling one fills its tile) or smaller than asked.
QImage renderWindow(QSize size);

// The bitmap that the last OleSetSub put on the clipboard, read back from the clipboard. A null
// image when the clipboard no longer holds that capture (another program replaced it, or the
// window system did not take it), so an old clipboard picture is never mistaken for it.
QImage clipboardCapture();

} // namespace modCapture
