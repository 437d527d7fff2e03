// Windows has one way to set the wallpaper.
#include "ui/wallpaper/desktop/backends.h"

namespace wallpaper::desktop {

std::unique_ptr<DesktopWallpaper> backendByName(const QString &name)
{
    if (name == u"windows")
        return makeWindowsWallpaper();
    if (name == u"null")
        return makeNullWallpaper(
            QStringLiteral("壁紙を設定できるデスクトップが見つかりませんでした。"));
    return nullptr;
}

std::unique_ptr<DesktopWallpaper> platformBackend()
{
    return makeWindowsWallpaper();
}

} // namespace wallpaper::desktop
