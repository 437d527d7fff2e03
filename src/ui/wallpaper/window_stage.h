// Keeping the main window on top at the screen's corner, with the input method off, while it is
// captured. One implementation per platform; tests put a recording one in place.
#pragma once

#include <QSize>

#include <memory>

class QWidget;

namespace wallpaper {

class WindowStage
{
public:
    virtual ~WindowStage() = default;
    // Shows window at the top-left corner of the screen with the given size, above all other
    // windows. A window system that refuses is not reported: the capture renders the window
    // itself, so only the user's view suffers.
    virtual void keepOnTop(QWidget &window, const QSize &size) = 0;
    // Lets other windows above window again; its place and size stay. Nothing is reported.
    virtual void releaseTop(QWidget &window) = 0;
    // Switches the input method off for the program's text input, so that no composition
    // window shows during the capture. Nothing is reported.
    virtual void inputMethodOff(QWidget &owner) = 0;
};

// The platform's implementation.
std::unique_ptr<WindowStage> createWindowStage();

// The stage in use: the platform's unless a test has put another in place.
WindowStage &windowStage();
// Puts stage in place (nullptr goes back to the platform's). For tests.
void setWindowStage(std::unique_ptr<WindowStage> stage);

} // namespace wallpaper
