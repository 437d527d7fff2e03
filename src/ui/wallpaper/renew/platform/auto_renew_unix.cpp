// Renewing on Linux and other Unix desktops: a systemd user timer when the user's service
// manager answers, otherwise a login entry (with the open window watching the date).
#include "ui/wallpaper/renew/auto_renew.h"

#include "core/toolkit/whole_file.h"
#include "core/wallpaper/renew/renew_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

QString wantsLink()
{
    return unitDir() + u'/' + QLatin1StringView(TimerTarget) + QStringLiteral(".wants/")
        + QLatin1StringView(TimerFile);
}

QString autostartPath()
{
    return configHome() + QStringLiteral("/autostart/") + QLatin1StringView(AutostartFile);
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

    Result turnOn(const QString &program) override
    {
        const QByteArray service = serviceUnit(program);
        const QByteArray entry = autostartEntry(program);
        if (service.isEmpty() || entry.isEmpty())
            return {false, QStringLiteral("プログラムの場所を登録できません: %1").arg(program)};
        if (!userManager()) {
            if (QString e = writeWhole(autostartPath(), entry); !e.isEmpty())
                return {false, e};
            return {true, {}};
        }
        QString e = writeWhole(unitPath(ServiceFile), service);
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
            systemctl({QStringLiteral("daemon-reload")});
            return {false, e};
        }
        // The timer does what the login entry did.
        removeIfPresent(autostartPath());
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

std::unique_ptr<AutoRenew> createAutoRenew()
{
    return std::make_unique<UnixAutoRenew>();
}

} // namespace wallpaper::renew
