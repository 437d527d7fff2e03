// The command line read: what a script asks Sorano to make, or why the arguments are wrong.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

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
    enum Action { Wallpaper, Events, Help, Version, Error } action = Error;
    WallpaperJob job; // Events: its year and month only
    QString error; // Error: one line saying what is wrong and what to do
    QString usage; // the help text
};

// Reads arguments (the program's name first) with QCommandLineParser: nothing but the
// arguments decides the answer, and it never exits or prints.
Request parseArguments(const QStringList &arguments);

// The image format a file name asks for ("bmp", "png" or "jpeg"), or empty when it asks for
// none that is written.
QByteArray formatOf(const QString &file);

} // namespace cli
