// GNOME and the desktops built on its settings (Unity, Budgie).
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/desktop_text.h"
#include "wallpaper/desktop/gsettings.h"

namespace wallpaper::desktop {

namespace {

class GnomeWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("gnome"); }

    SetResult setWallpaper(const QString &path) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        const QString uri = fileUri(path);
        // "stretched" shows the whole 4:3 picture on any screen: "zoom", the default, would
        // crop a wide screen's top and bottom, and with them a calendar placed in a corner.
        // A file of the screen's own size has the screen's shape: "zoom" shows it one to one.
        // The options go first so that the new picture is drawn once, already stretched.
        // The shell watches the file, so a rewritten kabe.bmp at the same path is redrawn.
        const QString failure = gsettings::setAll(
            QStringLiteral("org.gnome.desktop.background"),
            {{QStringLiteral("picture-options"), gnomePictureOptions(fit())},
             {QStringLiteral("picture-uri"), uri},
             // The dark style's picture, which GNOME 42 and later show in dark mode.
             {QStringLiteral("picture-uri-dark"), uri, false}});
        return {failure.isEmpty(), failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeGnomeWallpaper()
{
    return std::make_unique<GnomeWallpaper>();
}

} // namespace wallpaper::desktop
