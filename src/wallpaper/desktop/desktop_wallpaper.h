// Setting the desktop wallpaper of the desktop in use; one backend per kind of desktop.
#pragma once

#include "wallpaper/wallpaper_rules.h"

#include <QString>

#include <memory>

namespace wallpaper {

struct SetResult
{
    bool ok = false;
    QString detail; // why it failed, in words a user can act on; empty when ok
};

class DesktopWallpaper
{
public:
    virtual ~DesktopWallpaper() = default;
    // A short name of the backend ("gnome", "kde", ...), for messages and tests.
    virtual QString name() const = 0;
    // Makes the image file at path (absolute) the wallpaper, persistently, and has the desktop
    // show it at once; with Fit::Stretch the desktop stretches it over the screen, with
    // Fit::Keep its own fit setting stays as it is. Fails with a reason (in Japanese, naming
    // the package to install where a program is missing) when the desktop refused or could
    // not be reached.
    virtual SetResult setWallpaper(const QString &path, Fit fit) = 0;
};

// The backend for the desktop this process runs in (XDG_CURRENT_DESKTOP and friends);
// SORANO_WALLPAPER_BACKEND names one to force it.
std::unique_ptr<DesktopWallpaper> createDesktopWallpaper();

// The backend in use: the desktop's unless a test has put another in place.
DesktopWallpaper &desktopWallpaper();
// Puts backend in place (nullptr goes back to the desktop's). For tests.
void setDesktopWallpaper(std::unique_ptr<DesktopWallpaper> backend);

} // namespace wallpaper
