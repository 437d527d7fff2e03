// GNOME and the desktops built on its settings (Unity, Budgie).
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/gsettings.h"

namespace wallpaper::desktop {

namespace {

class GnomeWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("gnome"); }

    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        const QString uri = fileUri(path);
        // "stretched" when asked shows the whole 4:3 picture on a wide screen: "zoom", the
        // default, would crop its top and bottom, and with them a calendar placed in a corner.
        // The shell watches the file, so a rewritten kabe.bmp at the same path is redrawn.
        const QString failure = gsettings::setAll(
            QStringLiteral("org.gnome.desktop.background"),
            gsettings::pictureSettings(
                fit,
                {{QStringLiteral("picture-uri"), uri},
                 // The dark style's picture, which GNOME 42 and later show in dark mode.
                 {QStringLiteral("picture-uri-dark"), uri, false}}));
        return {failure.isEmpty(), failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeGnomeWallpaper()
{
    return std::make_unique<GnomeWallpaper>();
}

} // namespace wallpaper::desktop
