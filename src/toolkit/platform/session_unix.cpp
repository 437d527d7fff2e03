#include "toolkit/desktop_session.h"
#include "toolkit/instance_lock.h"

#include <QRegularExpression>

namespace toolkit {

QString desktopSessionKey()
{
    // One desktop is one display: Wayland's socket name, else the X display without its
    // screen number (":0.1" and ":0" are the same desktop).
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
        if (dot > display.lastIndexOf(QLatin1Char(':')))
            display.truncate(dot);
    }
    if (display.isEmpty())
        display = QStringLiteral("nodisplay");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    return display.replace(unsafe, QStringLiteral("_"));
}

bool hasDesktopSession()
{
    // A named platform (offscreen, vnc, eglfs, ...) is the user's choice; Qt says itself
    // whether it can start.
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace toolkit
