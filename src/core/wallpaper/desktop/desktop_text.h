// Quoting of a wallpaper's path for the settings tools, scripts and commands of each desktop.
#pragma once

#include "core/wallpaper/wallpaper_rules.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace wallpaper::desktop {

// The file URI of an absolute path, every character outside the URI's plain set percent-encoded
// (spaces, '#', '?', '%', quotes, non-ASCII), so any reader parses it back to the same path.
QString fileUri(const QString &path);

// A double-quoted JavaScript string literal holding text. Escapes as JSON does, and writes
// every character outside printable ASCII as \uXXXX, so the literal is valid in any script
// engine (older ones end a literal at U+2028) and in JSON alike.
QString jsStringLiteral(QStringView text);

// One screen's picture for Plasma: the desktop whose screen has its top left corner at (x, y)
// shows uri.
struct PlasmaScreen
{
    int x;
    int y;
    QString uri;
};

// The script for Plasma's shell that shows the image at uri on every desktop, or the uri of its
// screen for a desktop on one of screens, and prints "Image=<value>" for each desktop it set:
// stretched (FillMode 0), scaled and cropped for a file of the screen's own size (2), or in the
// desktop's own fill mode (Keep).
QString plasmaWallpaperScript(const QString &uri, Fit fit, const QList<PlasmaScreen> &screens = {});

// The GNOME family's picture-options for a fit: "stretched", "zoom" for Fill, empty for Keep
// (the user's setting stays).
QString gnomePictureOptions(Fit fit);

// A GVariant text-format string literal holding text, for "gsettings set".
QString gvariantStringLiteral(QStringView text);
// The string held by a GVariant text-format string literal (what "gsettings get" prints for a
// string key), or nothing when text is not one.
std::optional<QString> parseGVariantString(QStringView text);

// The path as one argument of a sway command: sway splits its command line respecting double
// quotes and backslash escapes, then expands the background's path like a shell word; this
// quotes for both so that the path arrives unchanged.
QString swayPathArgument(const QString &path);

// Whether swayPathArgument can carry path to sway unchanged. sway replaces "$name" by its
// variables in every argument, quoted or not, and its message channel turns a line break into
// a ";" between commands; no quoting survives both, so such paths are refused.
bool swayCanTake(const QString &path);

} // namespace wallpaper::desktop
