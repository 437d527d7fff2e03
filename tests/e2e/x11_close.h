// Asks an X11 window to close the way a window manager's close button does (WM_DELETE_WINDOW).
#pragma once

#include <QByteArray>

// True when a top-level window whose WM_NAME is title was found and sent the request.
bool requestClose(const QByteArray &title);
