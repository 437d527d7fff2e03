#include "core/wallpaper/desktop/desktop_choice.h"

#include <QDir>

#include <utility>

namespace wallpaper::desktop {

namespace {

// Names that sessions give themselves (lower-cased) and the backend that serves each.
constexpr std::pair<const char16_t *, const char16_t *> KnownDesktops[] = {
    {u"gnome", u"gnome"},
    {u"gnome-classic", u"gnome"},
    {u"gnome-flashback", u"gnome"},
    {u"ubuntu", u"gnome"},
    {u"unity", u"gnome"},
    {u"budgie", u"gnome"},
    {u"budgie-desktop", u"gnome"},
    {u"x-cinnamon", u"cinnamon"},
    {u"cinnamon", u"cinnamon"},
    {u"cinnamon-wayland", u"cinnamon"},
    {u"mate", u"mate"},
    {u"kde", u"kde"},
    {u"plasma", u"kde"},
    {u"plasmawayland", u"kde"},
    {u"plasmax11", u"kde"},
    {u"xfce", u"xfce"},
    {u"xfce4", u"xfce"},
    {u"xubuntu", u"xfce"},
    {u"lxqt", u"lxqt"},
    {u"lxde", u"lxde"},
    {u"sway", u"sway"},
};

QString backendOf(QString token)
{
    // DESKTOP_SESSION is sometimes the path of the session file.
    token = QDir::fromNativeSeparators(token.trimmed());
    token = token.mid(token.lastIndexOf(u'/') + 1);
    if (token.endsWith(u".desktop"))
        token.chop(8);
    token = token.toLower();
    for (const auto &[desktop, backend] : KnownDesktops) {
        if (token == QStringView(desktop))
            return QString::fromUtf16(backend);
    }
    return {};
}

} // namespace

QStringList candidateBackends(const QProcessEnvironment &env)
{
    // XDG_CURRENT_DESKTOP lists the desktop and what it derives from ("Budgie:GNOME"), most
    // specific first; the older variables name one session each.
    QStringList named
        = env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    named << env.value(QStringLiteral("XDG_SESSION_DESKTOP"))
          << env.value(QStringLiteral("DESKTOP_SESSION"));
    named.removeAll(QString());
    for (const QString &token : std::as_const(named)) {
        const QString backend = backendOf(token);
        if (!backend.isEmpty())
            return {backend};
    }
    // Sessions that name nothing but leave their own traces.
    if (!env.value(QStringLiteral("SWAYSOCK")).isEmpty())
        return {QStringLiteral("sway")};
    if (env.value(QStringLiteral("KDE_FULL_SESSION")).compare(u"true", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("kde")};

    // Setting the X root window means nothing to a Wayland compositor, even with XWayland.
    const bool wayland = env.value(QStringLiteral("XDG_SESSION_TYPE")) == u"wayland"
        || !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    const bool x11 = !wayland && !env.value(QStringLiteral("DISPLAY")).isEmpty();
    if (!x11)
        return {QStringLiteral("portal")};
    // A desktop we do not know probably draws its own background, which its portal can
    // change; a bare window manager shows the root window.
    if (named.isEmpty())
        return {QStringLiteral("x11"), QStringLiteral("portal")};
    return {QStringLiteral("portal"), QStringLiteral("x11")};
}

} // namespace wallpaper::desktop
