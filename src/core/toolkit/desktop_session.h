// Whether there is a desktop to show windows on, checked before the toolkit starts.
#pragma once

#include <QString>
#include <QStringList>

namespace toolkit {

// False when the process plainly has no display to open (on Linux: neither DISPLAY nor
// WAYLAND_DISPLAY, and no Qt platform named in QT_QPA_PLATFORM), so that the toolkit would
// abort at start. Platform code, chosen by CMake.
bool hasDesktopSession();

// One line saying that Sorano needs a desktop session: in Japanese when the first of the user's
// interface languages is Japanese, in English otherwise.
QString noDesktopSessionText(const QStringList &uiLanguages);

} // namespace toolkit
