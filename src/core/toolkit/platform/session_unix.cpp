#include "core/toolkit/desktop_session.h"
#include "core/toolkit/instance_lock.h"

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
    // The key names a file: each character but an ASCII letter, digit, '_' or '-' becomes one
    // '_'. A loop, since a regular expression costs the start a compilation.
    QString key;
    key.reserve(display.size());
    for (qsizetype i = 0; i < display.size(); ++i) {
        const char16_t c = display.at(i).unicode();
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
            || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        key += safe ? QChar(c) : QLatin1Char('_');
        // A character outside the basic plane is two code units and one '_'.
        if (QChar::isHighSurrogate(c) && i + 1 < display.size()
            && display.at(i + 1).isLowSurrogate())
            ++i;
    }
    return key;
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
