// The backends of Linux and other Unix desktops, and the choice among them.
#include "core/wallpaper/desktop/desktop_choice.h"
#include "ui/wallpaper/desktop/backends.h"

#include <QProcessEnvironment>

#include <utility>

namespace wallpaper::desktop {

namespace {

using Factory = std::unique_ptr<DesktopWallpaper> (*)();

// Each name backendByName accepts, with the factory it calls; names are distinct, so the order
// here does not affect the choice, which follows candidateBackends.
const std::pair<const char16_t *, Factory> Backends[] = {
    {u"gnome", makeGnomeWallpaper},   {u"cinnamon", makeCinnamonWallpaper},
    {u"mate", makeMateWallpaper},     {u"kde", makeKdeWallpaper},
    {u"xfce", makeXfceWallpaper},     {u"lxqt", makeLxqtWallpaper},
    {u"lxde", makeLxdeWallpaper},     {u"sway", makeSwayWallpaper},
    {u"portal", makePortalWallpaper}, {u"x11", makeX11Wallpaper},
};

const QString NoDesktop = QStringLiteral("壁紙を設定できるデスクトップが見つかりませんでした。");

} // namespace

std::unique_ptr<DesktopWallpaper> backendByName(const QString &name)
{
    // "null" is matched before the table and gives the failing backend; every match is exact and
    // case-sensitive.
    if (name == u"null")
        return makeNullWallpaper(NoDesktop);
    for (const auto &[backendName, make] : Backends) {
        if (name == QStringView(backendName))
            return make();
    }
    return nullptr;
}

std::unique_ptr<DesktopWallpaper> platformBackend()
{
    // Candidates are tried in the order given. The first that passes its check and has a factory
    // wins, and names the table lacks are skipped. When none is left, the result fails with
    // NoDesktop.
    const QStringList candidates = candidateBackends(QProcessEnvironment::systemEnvironment());
    for (const QString &name : candidates) {
        // A desktop that names itself is trusted to be there; the fallbacks are checked.
        if (name == u"portal" && !portalOffersWallpaper())
            continue;
        if (name == u"x11" && !x11SetterAvailable())
            continue;
        if (auto backend = backendByName(name))
            return backend;
    }
    return makeNullWallpaper(NoDesktop);
}

} // namespace wallpaper::desktop
