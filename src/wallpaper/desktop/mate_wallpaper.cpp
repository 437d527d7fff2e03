// MATE: its background settings take a plain file path, not a URI.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/desktop_text.h"
#include "wallpaper/desktop/gsettings.h"

namespace wallpaper::desktop {

namespace {

class MateWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("mate"); }

    SetResult setWallpaper(const QString &path) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        // Stretched, as on every desktop: the whole picture with its calendar.
        const QString failure
            = gsettings::setAll(QStringLiteral("org.mate.background"),
                                {{QStringLiteral("picture-options"), gnomePictureOptions(fit())},
                                 {QStringLiteral("picture-filename"), path}});
        return {failure.isEmpty(), failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeMateWallpaper()
{
    return std::make_unique<MateWallpaper>();
}

} // namespace wallpaper::desktop
