// The files that renew the wallpaper without the window: a systemd user timer and service, or a
// login entry; their names and contents.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wallpaper::renew {

// What the timer, the login entry and the window's own date watch run.
QStringList jobArguments();

inline constexpr char ServiceFile[] = "sorano-wallpaper.service";
inline constexpr char TimerFile[] = "sorano-wallpaper.timer";
inline constexpr char AutostartFile[] = "sorano-wallpaper.desktop";
// The target the timer is enabled for, whose ".wants" folder then holds a link to it.
inline constexpr char TimerTarget[] = "timers.target";

// The service that runs program (an absolute path) with jobArguments() once. Empty when the path
// cannot stand in a unit file (not absolute, or a line break or other control character in it).
QByteArray serviceUnit(const QString &program);

// The timer: daily at 00:00:30 (Persistent, so a day missed while the machine was off or asleep
// is made up at the next start) and a minute after the user's session manager starts (login).
QByteArray timerUnit();

// The login entry of the desktops without a systemd user session. Empty as serviceUnit is.
QByteArray autostartEntry(const QString &program);

// program and its arguments as ExecStart= reads them: quoted when needed, with "%" and "$"
// doubled so that systemd expands nothing in them.
QString systemdCommandLine(const QString &program, const QStringList &arguments);

// The same as a desktop entry's Exec= value (quoting rules of the desktop entry format, then
// the escapes of a string value).
QString desktopCommandLine(const QString &program, const QStringList &arguments);

} // namespace wallpaper::renew
