// Windows: the system call that sets the wallpaper for the user and tells every window.
#include "wallpaper/desktop/backends.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace wallpaper::desktop {

namespace {

class WindowsWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("windows"); }

    SetResult setWallpaper(const QString &path) override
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
                QStringLiteral("Windows refused the wallpaper (error %1: %2)")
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
