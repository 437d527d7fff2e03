#include "core/wallpaper/renew/renew_files.h"

#include <QDir>
#include <QStringDecoder>

namespace wallpaper::renew {

namespace {

bool holdsAny(const QString &word, QStringView characters)
{
    for (QChar c : characters) {
        if (word.contains(c))
            return true;
    }
    return false;
}

// Whether word needs no quotes: not empty, no white space and none of special.
bool plain(const QString &word, QStringView special)
{
    for (QChar c : word) {
        if (c.isSpace() || special.contains(c))
            return false;
    }
    return !word.isEmpty();
}

// A path that systemd or a desktop cannot take as the program to run becomes an argument of the
// shell, which runs it with the rest of the arguments as they are.
QStringList words(const QString &program, const QStringList &arguments, bool throughShell)
{
    if (!throughShell)
        return QStringList {program} + arguments;
    return QStringList {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" \"$@\""), program}
    + arguments;
}

} // namespace

QStringList jobArguments()
{
    return {QStringLiteral("--wallpaper"), QStringLiteral("--set"), QStringLiteral("--quiet")};
}

PathFault pathFault(const QByteArray &program)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(program);
    if (utf8.hasError())
        return PathFault::NotUtf8;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return PathFault::ControlCharacter;
    }
    if (text.isEmpty() || !QDir::isAbsolutePath(text))
        return PathFault::NotAbsolute;
    return PathFault::None;
}

QString systemdCommandLine(const QString &program, const QStringList &arguments)
{
    // systemd refuses a program path with a quote or a backslash in it, and takes a "$" there as
    // it stands while it reads "$$" as one "$" in the arguments.
    const bool throughShell = holdsAny(program, u"\"'\\$");
    QStringList line;
    for (const QString &word : words(program, arguments, throughShell)) {
        // "%" starts a specifier and "$" a variable, quoted or not; the path holds no "$" here.
        QString w = word;
        w.replace(u'%', QStringLiteral("%%")).replace(u'$', QStringLiteral("$$"));
        if (!plain(word, u"\"'\\;")) {
            w.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            w = u'"' + w + u'"';
        }
        line << w;
    }
    return line.join(u' ');
}

QString desktopCommandLine(const QString &program, const QStringList &arguments)
{
    // GLib looks the program up before it turns "%%" into "%", and freedesktop.org's desktop
    // entry format allows no "=" in the program's path.
    const bool throughShell = holdsAny(program, u"%=");
    // The characters freedesktop.org's desktop entry format reserves in Exec= arguments.
    const QStringView reserved = u"\"'\\><~|&;$*?#()`";
    QStringList line;
    for (const QString &word : words(program, arguments, throughShell)) {
        QString w = word;
        if (!plain(word, reserved)) {
            QString quoted;
            for (QChar c : word) {
                if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                    quoted += u'\\';
                quoted += c;
            }
            w = u'"' + quoted + u'"';
        }
        // Field codes start with "%"; a literal one is doubled.
        w.replace(u'%', QStringLiteral("%%"));
        line << w;
    }
    // A string value's own escape comes last: each backslash doubled once more.
    return line.join(u' ').replace(u'\\', QStringLiteral("\\\\"));
}

QByteArray serviceUnit(const QByteArray &program)
{
    if (pathFault(program) != PathFault::None)
        return {};
    return "[Unit]\n"
           "Description=Sorano: the desktop wallpaper with this month's calendar\n"
           "After=graphical-session.target\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart="
        + systemdCommandLine(QString::fromUtf8(program), jobArguments()).toUtf8() + "\n";
}

QByteArray timerUnit()
{
    return "[Unit]\n"
           "Description=Sorano: renew the calendar wallpaper daily and at login\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*-*-* 00:00:30\n"
           "Persistent=true\n"
           "OnStartupSec=1min\n"
           "\n"
           "[Install]\n"
           "WantedBy="
        + QByteArray(TimerTarget) + "\n";
}

QByteArray autostartEntry(const QByteArray &program)
{
    if (pathFault(program) != PathFault::None)
        return {};
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Sorano wallpaper\n"
           "Comment=The desktop wallpaper with this month's calendar\n"
           "Exec="
        + desktopCommandLine(QString::fromUtf8(program), jobArguments()).toUtf8()
        + "\n"
          "NoDisplay=true\n"
          "X-GNOME-Autostart-enabled=true\n";
}

} // namespace wallpaper::renew
