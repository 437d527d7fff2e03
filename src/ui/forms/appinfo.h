// The program's name as its windows and messages show it.
#pragma once

#include <QString>

namespace appinfo {

// Caption of the main window and title of the program's messages.
inline const QString Title = QStringLiteral("Sorano(Free) Ver.1.1");

// The desktop's name for the program: its .desktop file, AppStream id and Wayland app id.
inline const QString DesktopId = QStringLiteral("example.sorano.Sorano");

} // namespace appinfo
