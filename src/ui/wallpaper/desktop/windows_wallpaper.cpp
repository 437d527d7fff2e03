// Windows: the system call that sets the wallpaper for the user and tells every window.
#include "ui/wallpaper/desktop/backends.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace wallpaper::desktop {

namespace {

class WindowsWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("windows"); }

    // Windows keeps its fit (the wallpaper style) whatever the picture; it is left alone.
    SetResult setWallpaper(const QString &path, Fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        // The wide-character call: the narrow one cannot carry a path outside the code page.
        std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        if (SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, native.data(),
                                  SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) {
            return {true, {}};
        }
        const DWORD error = GetLastError();
        return {false,
                QStringLiteral("Windowsが壁紙を受け付けませんでした（エラー %1: %2）。")
                    .arg(error)
                    .arg(qt_error_string(int(error)))};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeWindowsWallpaper()
{
    return std::make_unique<WindowsWallpaper>();
}

} // namespace wallpaper::desktop
