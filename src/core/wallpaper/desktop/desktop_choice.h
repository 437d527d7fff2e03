// Which wallpaper backends fit a Linux desktop session, read from the variables it sets.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace wallpaper::desktop {

// Backend names to try in order. A recognised desktop gives its one backend ("gnome", "kde",
// "xfce", ...); otherwise "portal" and, in an X11 session, "x11", the order depending on
// whether a desktop was named at all.
QStringList candidateBackends(const QProcessEnvironment &env);

} // namespace wallpaper::desktop
