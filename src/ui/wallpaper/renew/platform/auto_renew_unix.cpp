// Renewing on Linux and other Unix desktops: a systemd user timer when the user's service
// manager answers, otherwise a login entry (with the open window watching the date).
#include "ui/wallpaper/renew/auto_renew.h"

#include "core/toolkit/whole_file.h"
#include "core/wallpaper/renew/renew_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace wallpaper::renew {

namespace {

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString unitDir()
{
    return configHome() + QStringLiteral("/systemd/user");
}

QString unitPath(const char *name)
{
    return unitDir() + u'/' + QLatin1StringView(name);
}

QString wantsDir()
{
    return unitDir() + u'/' + QLatin1StringView(TimerTarget) + QStringLiteral(".wants");
}

QString wantsLink()
{
    return wantsDir() + u'/' + QLatin1StringView(TimerFile);
}

QString autostartDir()
{
    return configHome() + QStringLiteral("/autostart");
}

QString autostartPath()
{
    return autostartDir() + u'/' + QLatin1StringView(AutostartFile);
}

// The folders that held the files, innermost first. Each goes once nothing is left in it
// (rmdir refuses a folder that is not empty), so whatever else the user keeps there stays.
void removeEmptyFolders()
{
    QDir config;
    for (const QString &folder :
         {wantsDir(), unitDir(), configHome() + QStringLiteral("/systemd"), autostartDir()})
        config.rmdir(folder);
}

// The program's folder as a message shows it: a byte that is not UTF-8 and a control character
// both as U+FFFD.
QString shownFolder(const QByteArray &program)
{
    QString path = QString::fromUtf8(program);
    for (QChar &c : path) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return QFileInfo(path).path();
}

// Why program cannot be the job, in words a user can act on; empty when it can.
QString refusal(const QByteArray &program)
{
    switch (pathFault(program)) {
    case PathFault::None:
        return {};
    case PathFault::NotUtf8:
        return QStringLiteral("プログラムのフォルダーの名前に UTF-8 でない文字があり、自動更新の"
                              "ファイルに書けません。名前を変えるか、別のフォルダーに移して"
                              "ください: %1")
            .arg(shownFolder(program));
    case PathFault::ControlCharacter:
        return QStringLiteral("プログラムのフォルダーの名前に改行などの制御文字があり、自動更新の"
                              "ファイルに書けません。名前を変えるか、別のフォルダーに移して"
                              "ください: %1")
            .arg(shownFolder(program));
    case PathFault::NotAbsolute:
        break;
    }
    return QStringLiteral("プログラムの場所を登録できません: %1").arg(QString::fromUtf8(program));
}

// A link counts, even one whose target went missing: it is what enabling left behind.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

struct Systemctl
{
    bool ok = false;
    QString output;
};

// systemctl --user with arguments, as a list: never through a shell.
Systemctl systemctl(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("systemctl"), QStringList {QStringLiteral("--user")} + arguments);
    if (!p.waitForStarted(5000))
        return {false, QStringLiteral("systemctl を起動できません。")};
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {false, QStringLiteral("systemctl が応答しません。")};
    }
    const QString output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, output};
}

// Whether the user's service manager runs and answers ("offline" when there is none).
bool userManager()
{
    const Systemctl state = systemctl({QStringLiteral("is-system-running")});
    static const QStringList running {QStringLiteral("initializing"), QStringLiteral("starting"),
                                      QStringLiteral("running"),      QStringLiteral("degraded"),
                                      QStringLiteral("maintenance"),  QStringLiteral("stopping")};
    return running.contains(state.output.section(u'\n', -1));
}

QString writeWhole(const QString &path, const QByteArray &text)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString reason = toolkit::createFolder(folder); !reason.isEmpty())
        return QStringLiteral("フォルダーを作れません: %1: %2").arg(folder, reason);
    const toolkit::WriteResult written = toolkit::writeWholeFile(path, text);
    if (!written.ok)
        return QStringLiteral("%1: %2").arg(path, written.error);
    return {};
}

QString removeIfPresent(const QString &path)
{
    if (!present(path) || QFile::remove(path))
        return {};
    return QStringLiteral("削除できません: %1").arg(path);
}

class UnixAutoRenew final : public AutoRenew
{
public:
    bool isOn() const override { return timerEnabled() || present(autostartPath()); }

    bool windowRenews() const override { return !timerEnabled() && present(autostartPath()); }

    Result turnOn(const QByteArray &program) override
    {
        if (QString e = refusal(program); !e.isEmpty())
            return {false, e};
        if (!userManager()) {
            if (QString e = writeWhole(autostartPath(), autostartEntry(program)); !e.isEmpty()) {
                removeEmptyFolders();
                return {false, e};
            }
            return {true, {}};
        }
        QString e = writeWhole(unitPath(ServiceFile), serviceUnit(program));
        if (e.isEmpty())
            e = writeWhole(unitPath(TimerFile), timerUnit());
        if (e.isEmpty()) {
            systemctl({QStringLiteral("daemon-reload")});
            const Systemctl enable = systemctl(
                {QStringLiteral("enable"), QStringLiteral("--now"), QLatin1StringView(TimerFile)});
            if (!enable.ok)
                e = QStringLiteral("systemctl enable: %1").arg(enable.output);
        }
        if (!e.isEmpty()) {
            // Nothing half set up stays behind.
            removeUnits();
            removeEmptyFolders();
            systemctl({QStringLiteral("daemon-reload")});
            return {false, e};
        }
        // The timer does what the login entry did.
        removeIfPresent(autostartPath());
        removeEmptyFolders();
        return {true, {}};
    }

    Result turnOff() override
    {
        QString e;
        if (present(unitPath(TimerFile)) || present(unitPath(ServiceFile))
            || present(wantsLink())) {
            const bool manager = userManager();
            if (manager) {
                const Systemctl disable
                    = systemctl({QStringLiteral("disable"), QStringLiteral("--now"),
                                 QLatin1StringView(TimerFile)});
                if (!disable.ok && present(wantsLink()))
                    return {false, QStringLiteral("systemctl disable: %1").arg(disable.output)};
            }
            e = removeUnits();
            if (manager)
                systemctl({QStringLiteral("daemon-reload")});
        }
        if (QString a = removeIfPresent(autostartPath()); !a.isEmpty())
            e = e.isEmpty() ? a : e + u'\n' + a;
        removeEmptyFolders();
        if (!e.isEmpty())
            return {false, e};
        return {true, {}};
    }

private:
    static bool timerEnabled()
    {
        return present(unitPath(TimerFile)) && present(unitPath(ServiceFile))
            && present(wantsLink());
    }

    // The link first: a timer file without it is merely not enabled.
    static QString removeUnits()
    {
        QStringList errors;
        for (const QString &path : {wantsLink(), unitPath(TimerFile), unitPath(ServiceFile)}) {
            if (QString e = removeIfPresent(path); !e.isEmpty())
                errors << e;
        }
        return errors.join(u'\n');
    }
};

} // namespace

QByteArray runningProgram()
{
    // Linux names the program's file here in its own bytes. Elsewhere, or when the file is gone
    // (replaced since the start: the link then ends in " (deleted)"), Qt's name is all there is.
    QByteArray link(4096, '\0');
    const ssize_t size = ::readlink("/proc/self/exe", link.data(), size_t(link.size()));
    if (size > 0 && size < link.size()) {
        link.truncate(size);
        if (::access(link.constData(), F_OK) == 0)
            return link;
    }
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

std::unique_ptr<AutoRenew> createAutoRenew()
{
    return std::make_unique<UnixAutoRenew>();
}

} // namespace wallpaper::renew
