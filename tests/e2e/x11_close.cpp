/*
 * Finds a window by its WM_NAME with a depth-first walk of the X window tree, then sends it the
 * WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, as a window manager's close button does.
 * requestClose opens its own display connection, searches from the default root, and closes the
 * connection whether or not a window matched, so no state is kept between calls.
 */
#include "x11_close.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// The client window named title at or below w (Qt may wrap it in no frame here: no WM runs).
Window findNamed(Display *display, Window w, const QByteArray &title)
{
    XTextProperty name;
    // XGetWMName fills name only when it succeeds. The value is freed before the children are
    // searched, so a window that does not match leaks nothing.
    if (XGetWMName(display, w, &name) && name.value) {
        const bool match
            = QByteArray(reinterpret_cast<const char *>(name.value), int(name.nitems)) == title;
        XFree(name.value);
        if (match)
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, w, &root, &parent, &children, &count)) {
        // The search stops at the first subtree that matches. With duplicate titles, the earlier
        // child in XQueryTree's stacking order, bottom first, wins.
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findNamed(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

bool requestClose(const QByteArray &title)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window target = findNamed(display, DefaultRootWindow(display), title);
    if (target) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return target != 0;
}
