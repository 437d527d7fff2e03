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

// Why a program's path cannot stand in the files, which are lines of UTF-8 text.
enum class PathFault {
    None,
    NotAbsolute,
    NotUtf8, // a byte of the name is no UTF-8: written as text it would name another file
    ControlCharacter, // a line break, tab or other control character
};

// program is the path as the file system names it: its bytes, which need not be UTF-8.
PathFault pathFault(const QByteArray &program);

// The service that runs program with jobArguments() once. Empty unless pathFault is None.
QByteArray serviceUnit(const QByteArray &program);

// The timer: daily at 00:00:30 (Persistent, so a day missed while the machine was off or asleep
// is made up at the next start) and a minute after the user's session manager starts (login).
QByteArray timerUnit();

// The login entry of the desktops without a systemd user session. Empty as serviceUnit is.
QByteArray autostartEntry(const QByteArray &program);

// program and its arguments as ExecStart= reads them (systemd.syntax(7), systemd.service(5)).
QString systemdCommandLine(const QString &program, const QStringList &arguments);

// The same as a desktop entry's Exec= value (freedesktop.org's quoting of desktop entry
// arguments, then the escapes of a string value).
QString desktopCommandLine(const QString &program, const QStringList &arguments);

} // namespace wallpaper::renew
