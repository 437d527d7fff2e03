// Sorano from a script: one wallpaper file (and the desktop wallpaper) without a window.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QTextStream;

namespace cli {

// Exit statuses: done; the job failed (a line on stderr says why); the command line was wrong.
enum Status { Done = 0, Failed = 1, BadUsage = 2 };

// One wallpaper to make, as the command line asks for it.
struct WallpaperJob
{
    QString file; // empty: kabe.bmp in the folder the window's wallpaper command writes to
    int year = 0; // 0: this month
    int month = 0;
    int sizeMode = 0; // 2 = 800 x 600, 3 = 1024 x 768; 0: the stored size
    QSize pixels; // any other size, the picture painted for it; empty: none
    bool screens = false; // every screen's own size, one file per screen (kabe.bmp, kabe-2.bmp)
    bool calendar = true; // false: the month's picture alone
    bool set = false; // make the file the desktop wallpaper
    bool quiet = false; // nothing on stdout, nothing from Qt but failures

    bool operator==(const WallpaperJob &) const = default;
};

// What the arguments ask for.
struct Request
{
    enum Action { Wallpaper, Help, Version, Error } action = Error;
    WallpaperJob job;
    QString error; // Error: one line saying what is wrong and what to do
    bool withUsage = false; // Error: the usage follows the line (unknown options and the like)
    QString usage; // the help text
};

// Reads arguments (the program's name first) with QCommandLineParser. Never exits.
Request parseArguments(const QStringList &arguments);

// Makes the wallpaper of job from the stored settings through the window's own capture path:
// the main window is built (never shown), the month is refreshed, the capture layout entered and
// the window rendered (at another size than the fixed two, laid out for it the way the window's
// screen-size command does); the file is written whole or not at all, as a 24-bit bitmap (.bmp),
// PNG or JPEG by its extension. Every screen's own size is asked for by job.screens or, without
// a size, by the stored option; it needs the desktop's screens, and without them the option
// falls back to the stored size with a line saying so. Lines for the user go to out, failures
// to err (one line each). Needs a QApplication; takes no instance lock.
int runWallpaper(const WallpaperJob &job, QTextStream &out, QTextStream &err);

// Parses arguments and does what they ask; the status to exit with.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// main() with arguments: chooses the offscreen platform when there is no display, creates the
// application and runs.
int main(int argc, char **argv);

// Before the application exists: with no display to talk to (no DISPLAY nor WAYLAND_DISPLAY on
// Unix) and no platform named in QT_QPA_PLATFORM, renders offscreen. One file per platform.
void useOffscreenWithoutDisplay();

} // namespace cli
