// Sorano from a script: one wallpaper file (and the desktop wallpaper) without a window.
#pragma once

#include "core/cli/arguments.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace cli {

// Makes the wallpaper of job from the stored settings through the window's own capture path:
// the main window is built (never shown), the month is refreshed, the capture layout entered and
// the window rendered (at another size than the fixed two, laid out for it the way the window's
// screen-size command does); the file is written whole or not at all, as a 24-bit bitmap (.bmp),
// PNG or JPEG by its extension. Every screen's own size is asked for by job.screens or, without
// a size, by the stored option; it needs the desktop's screens, and without them the option
// falls back to the stored size with a line saying so. Lines for the user go to out, failures
// to err (one line each). Needs a QApplication; takes no instance lock.
int runWallpaper(const WallpaperJob &job, QTextStream &out, QTextStream &err);

// Prints year/month's agenda to out: the national holidays (by the stored rules) and the events
// of the stored calendars, one tab-separated line per event and day, sorted by date, time (empty
// first) and text; a calendar's problem is one line on err and no reason to fail. year 0: this
// month. Needs a QCoreApplication; builds no window.
int runEvents(int year, int month, QTextStream &out, QTextStream &err);

// Parses arguments and does what they ask; the status to exit with.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// main() with arguments: chooses the offscreen platform when there is no display, creates the
// application and runs.
int main(int argc, char **argv);

// Before the application exists: with no display to talk to (no DISPLAY nor WAYLAND_DISPLAY on
// Unix) and no platform named in QT_QPA_PLATFORM, renders offscreen. One file per platform.
void useOffscreenWithoutDisplay();

} // namespace cli
