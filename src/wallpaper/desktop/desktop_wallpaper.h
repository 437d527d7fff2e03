// Setting the desktop wallpaper of the desktop in use; one backend per kind of desktop.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <memory>

namespace wallpaper {

struct SetResult
{
    bool ok = false;
    QString detail; // why it failed, in words a user can act on; empty when ok
};

// How the desktop shows a wallpaper file: Stretch, today's way, shows the whole 4:3 file of a
// fixed size on any screen; Fill fills the screen without cropping or distorting a file made at
// the screen's own size (any tiny difference of shape is cropped, never stretched).
enum class Fit { Stretch, Fill };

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
    // The way the following setWallpaper calls show their file.
    void setFit(Fit fit) { fit_ = fit; }
    Fit fit() const { return fit_; }
    // A short name of the backend ("gnome", "kde", ...), for messages and tests.
    virtual QString name() const = 0;
    // Makes the image file at path (absolute) the wallpaper, persistently, and has the desktop
    // show it at once. Fails with a reason when the desktop refused or could not be reached.
    virtual SetResult setWallpaper(const QString &path) = 0;
    // Shows every screen its own file (in the window system's order of screens) where the
    // desktop can give screens pictures of their own; a desktop with one picture for all screens
    // is given the largest screen's file, which is what this does unless a backend knows better.
    virtual SetResult setScreenWallpapers(const QList<ScreenFile> &files);
    // The file of the screen with the most pixels (the first of equals); empty for no files.
    static QString largestScreenFile(const QList<ScreenFile> &files);

private:
    Fit fit_ = Fit::Stretch;
};

// The backend for the desktop this process runs in (XDG_CURRENT_DESKTOP and friends);
// SORANO_WALLPAPER_BACKEND names one to force it.
std::unique_ptr<DesktopWallpaper> createDesktopWallpaper();

// The backend in use: the desktop's unless a test has put another in place.
DesktopWallpaper &desktopWallpaper();
// Puts backend in place (nullptr goes back to the desktop's). For tests.
void setDesktopWallpaper(std::unique_ptr<DesktopWallpaper> backend);

} // namespace wallpaper
