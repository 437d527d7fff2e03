#include "core/wallpaper/renew/renew_files.h"

#include <QDir>

namespace wallpaper::renew {

namespace {

bool usable(const QString &program)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program))
        return false;
    for (QChar c : program) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool plain(const QString &word, const QString &special)
{
    for (QChar c : word) {
        if (c.isSpace() || special.contains(c))
            return false;
    }
    return !word.isEmpty();
}

} // namespace

QStringList jobArguments()
{
    return {QStringLiteral("--wallpaper"), QStringLiteral("--set"), QStringLiteral("--quiet")};
}

QString systemdCommandLine(const QString &program, const QStringList &arguments)
{
    QStringList words;
    for (const QString &word : QStringList {program} + arguments) {
        QString w = word;
        w.replace(u'%', QStringLiteral("%%")).replace(u'$', QStringLiteral("$$"));
        if (!plain(word, QStringLiteral("\"'\\;"))) {
            w.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            w = u'"' + w + u'"';
        }
        words << w;
    }
    return words.join(u' ');
}

QString desktopCommandLine(const QString &program, const QStringList &arguments)
{
    // The characters the desktop entry format reserves in Exec= arguments.
    const QString reserved = QStringLiteral("\"'\\><~|&;$*?#()`=%");
    QStringList words;
    for (const QString &word : QStringList {program} + arguments) {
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
        words << w;
    }
    // A string value's own escape comes last: each backslash doubled once more.
    return words.join(u' ').replace(u'\\', QStringLiteral("\\\\"));
}

QByteArray serviceUnit(const QString &program)
{
    if (!usable(program))
        return {};
    return "[Unit]\n"
           "Description=Sorano: the desktop wallpaper with this month's calendar\n"
           "After=graphical-session.target\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart="
        + systemdCommandLine(program, jobArguments()).toUtf8() + "\n";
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

QByteArray autostartEntry(const QString &program)
{
    if (!usable(program))
        return {};
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Sorano wallpaper\n"
           "Comment=The desktop wallpaper with this month's calendar\n"
           "Exec="
        + desktopCommandLine(program, jobArguments()).toUtf8()
        + "\n"
          "NoDisplay=true\n"
          "X-GNOME-Autostart-enabled=true\n";
}

} // namespace wallpaper::renew
