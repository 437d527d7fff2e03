// The window stage on Windows: SetWindowPos for the top-most place, the input method context
// of the owner window for switching composition off.
#include "ui/wallpaper/window_stage.h"

#include <QWidget>

#include <imm.h>
#include <windows.h>

namespace wallpaper {

namespace {

class WinWindowStage final : public WindowStage
{
public:
    void keepOnTop(QWidget &window, const QSize &size) override
    {
        SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_TOPMOST, 0, 0, size.width(),
                     size.height(), SWP_SHOWWINDOW);
    }

    void releaseTop(QWidget &window) override
    {
        const QSize size = window.frameGeometry().size();
        SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_NOTOPMOST, 0, 0, size.width(),
                     size.height(), SWP_SHOWWINDOW);
    }

    void inputMethodOff(QWidget &owner) override
    {
        const HWND hwnd = reinterpret_cast<HWND>(owner.winId());
        if (const HIMC context = ImmGetContext(hwnd)) {
            ImmSetOpenStatus(context, FALSE);
            ImmReleaseContext(hwnd, context);
        }
    }
};

} // namespace

std::unique_ptr<WindowStage> createWindowStage()
{
    return std::make_unique<WinWindowStage>();
}

} // namespace wallpaper
