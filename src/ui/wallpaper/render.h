// Wallpapers at any size: the main window laid out for that size and rendered, off screen.
#pragma once

#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include <QImage>
#include <QList>
#include <QSize>

namespace wallpaper {

// The file at path made for screen index (from 0, in the same order) at pixels, with the name and
// place the window system gives that screen; none for an index past the screens.
ScreenFile screenFile(int index, const QString &path, QSize pixels);

// Picture p painted for size (never scaled from another size): from the per-user cache when it
// holds it, otherwise painted on a worker thread while events flow, with a progress window when
// it takes more than a moment, and written to the cache. The last few paintings are kept in
// memory too.
QImage paintedPicture(int picture, QSize size);

// Forgets the paintings kept in memory, so the next one comes from the disk cache (benchmarks).
void forgetPaintings();

// The wallpaper of the month on show at exactly pixels: with the calendar, the main window in
// its capture layout, laid out for that size (window, picture and calendar scaled by
// height / 480 and placed by the placement of any size, or the size mode's own layout and
// embedded picture for 800 x 600 and 1024 x 768) and rendered one device pixel per pixel, the
// same way the capture renders it; without, the month's picture alone at that size. The window
// gets back its layout before this returns and is never shown at that size. The month's own
// photo, when it has one, is cut to cover the size instead of a painting. Fails with
// RuntimeError 5 for a size outside 640 x 480 .. 16384 x 16384, or when another command holds
// the capture layout once the picture is ready (the window then stays as it is).
QImage renderWallpaper(QSize pixels, bool withCalendar);

} // namespace wallpaper
