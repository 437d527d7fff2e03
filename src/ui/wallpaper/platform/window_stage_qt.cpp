// The window stage on desktops that Qt drives alone (X11, Wayland): window hints and Qt's own
// input method object.
#include "ui/wallpaper/window_stage.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>
#include <QWindow>

namespace wallpaper {

namespace {

// Changes the stays-on-top hint without recreating a window that is already on screen, which
// setWindowFlags would do (an unmap and map, with a flicker and a lost position).
void setStaysOnTop(QWidget &window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (QWindow *handle = window.windowHandle()) {
        window.overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window.setWindowFlags(flags);
    }
}

class QtWindowStage final : public WindowStage
{
public:
    void keepOnTop(QWidget &window, const QSize &size) override
    {
        setStaysOnTop(window, true);
        window.move(0, 0);
        window.resize(size);
        window.show();
        window.raise();
    }

    void releaseTop(QWidget &window) override { setStaysOnTop(window, false); }

    void inputMethodOff(QWidget &) override
    {
        // Qt cannot switch a desktop's input method off; dropping any text being composed and
        // hiding the input panel is what keeps a composition window out of the picture.
        QInputMethod *im = QGuiApplication::inputMethod();
        im->reset();
        im->hide();
    }
};

} // namespace

std::unique_ptr<WindowStage> createWindowStage()
{
    return std::make_unique<QtWindowStage>();
}

} // namespace wallpaper
