// Cinnamon: its own settings, shaped like GNOME's but without a dark-style picture.
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/gsettings.h"

namespace wallpaper::desktop {

namespace {

class CinnamonWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("cinnamon"); }

    // Rejects a bad path before any setting is touched, then writes picture-options (when fit
    // calls for one) and picture-uri to the Cinnamon schema through gsettings::setAll; the result
    // is ok exactly when setAll returns no reason, and that reason becomes the detail.
    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        const QString failure = gsettings::setAll(
            QStringLiteral("org.cinnamon.desktop.background"),
            gsettings::pictureSettings(fit, {{QStringLiteral("picture-uri"), fileUri(path)}}));
        return {failure.isEmpty(), failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeCinnamonWallpaper()
{
    return std::make_unique<CinnamonWallpaper>();
}

} // namespace wallpaper::desktop
