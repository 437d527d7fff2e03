#include "toolkit/desktop_session.h"
#include "toolkit/instance_lock.h"

#include <QRegularExpression>

namespace toolkit {

QString desktopSessionKey()
{
    // One desktop is one display: Wayland's socket name, else the X display. An X display
    // names one server by host and number; the screen number after the dot is a part of the
    // same desktop, and the local host may be written as nothing, "unix" or "localhost".
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            QString host = display.first(colon);
            QString number = display.sliced(colon + 1);
            const qsizetype dot = number.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                number.truncate(dot);
            if (host == QLatin1StringView("unix") || host == QLatin1StringView("localhost"))
                host.clear();
            display = host + QLatin1Char(':') + number;
        }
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
