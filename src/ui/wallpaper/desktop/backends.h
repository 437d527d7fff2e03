// The desktop wallpaper backends and what the loader needs to choose among them.
#pragma once

#include "ui/wallpaper/desktop/desktop_wallpaper.h"

namespace wallpaper::desktop {

// The backend of this platform with that name (lower case), or nullptr when there is none.
std::unique_ptr<DesktopWallpaper> backendByName(const QString &name);
// The backend this platform chooses for the session it runs in.
std::unique_ptr<DesktopWallpaper> platformBackend();

// A backend that sets nothing and fails with reason.
std::unique_ptr<DesktopWallpaper> makeNullWallpaper(const QString &reason);
// Empty when path names a readable file by an absolute path, else why it cannot be a wallpaper.
QString checkImageFile(const QString &path);

std::unique_ptr<DesktopWallpaper> makeGnomeWallpaper();
std::unique_ptr<DesktopWallpaper> makeCinnamonWallpaper();
std::unique_ptr<DesktopWallpaper> makeMateWallpaper();
std::unique_ptr<DesktopWallpaper> makeKdeWallpaper();
std::unique_ptr<DesktopWallpaper> makeXfceWallpaper();
std::unique_ptr<DesktopWallpaper> makeLxqtWallpaper();
std::unique_ptr<DesktopWallpaper> makeLxdeWallpaper();
std::unique_ptr<DesktopWallpaper> makeSwayWallpaper();
std::unique_ptr<DesktopWallpaper> makePortalWallpaper();
std::unique_ptr<DesktopWallpaper> makeX11Wallpaper();
std::unique_ptr<DesktopWallpaper> makeWindowsWallpaper();

// True when the session bus offers the freedesktop wallpaper portal.
bool portalOffersWallpaper();
// True when an X display is set and a root-window setter (feh, xwallpaper) is installed.
bool x11SetterAvailable();

} // namespace wallpaper::desktop
