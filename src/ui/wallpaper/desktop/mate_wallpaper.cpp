// MATE: its background settings take a plain file path, not a URI.
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/gsettings.h"

namespace wallpaper::desktop {

namespace {

class MateWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("mate"); }

    // Rejects a bad path, then sets picture-filename to the path itself rather than a file URI,
    // after picture-options when fit asks for one.
    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        const QString failure = gsettings::setAll(
            QStringLiteral("org.mate.background"),
            gsettings::pictureSettings(fit, {{QStringLiteral("picture-filename"), path}}));
        return {failure.isEmpty(), failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeMateWallpaper()
{
    return std::make_unique<MateWallpaper>();
}

} // namespace wallpaper::desktop
