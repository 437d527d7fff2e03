// Setting the desktop wallpaper of the desktop in use; one backend per kind of desktop.
#pragma once

#include "core/wallpaper/wallpaper_rules.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

namespace wallpaper {

struct SetResult
{
    bool ok = false;
    QString detail; // why it failed, in words a user can act on; empty when ok
};

// One screen's own wallpaper file.
struct ScreenFile
{
    QString path; // absolute
    QString screen; // the window system's name of the screen (its output, "HDMI-1")
    QSize pixels; // the file's size, the screen's physical pixels
    QPoint topLeft; // the screen's place on the desktop, in the window system's coordinates
};

class DesktopWallpaper
{
public:
    virtual ~DesktopWallpaper() = default;
    // A short name of the backend ("gnome", "kde", ...), for messages and tests.
    virtual QString name() const = 0;
    // Makes the image file at path (absolute) the wallpaper, persistently, and has the desktop
    // show it at once; with Fit::Stretch the desktop stretches it over the screen, with
    // Fit::Fill it fills the screen as a file of the screen's own size (without distortion,
    // cropping any tiny difference of shape), with Fit::Keep its own fit setting stays as it is.
    // Fails with a reason (in Japanese, naming the package to install where a program is
    // missing) when the desktop refused or could not be reached.
    virtual SetResult setWallpaper(const QString &path, Fit fit) = 0;
    // Shows every screen its own file (in the window system's order of screens), filled, where
    // the desktop can give screens pictures of their own; a desktop with one picture for all
    // screens is given the largest screen's file, which is what this does unless a backend knows
    // better.
    virtual SetResult setScreenWallpapers(const QList<ScreenFile> &files);
    // The file of the screen with the most pixels (the first of equals); empty for no files.
    static QString largestScreenFile(const QList<ScreenFile> &files);
};

// The backend for the desktop this process runs in (XDG_CURRENT_DESKTOP and friends);
// SORANO_WALLPAPER_BACKEND names one to force it.
std::unique_ptr<DesktopWallpaper> createDesktopWallpaper();

// The backend in use: the desktop's unless a test has put another in place.
DesktopWallpaper &desktopWallpaper();
// Puts backend in place (nullptr goes back to the desktop's). For tests.
void setDesktopWallpaper(std::unique_ptr<DesktopWallpaper> backend);

} // namespace wallpaper
