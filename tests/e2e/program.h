// Starting the built program the way a user does, in a private home and runtime folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace e2e {

class Program
{
public:
    // home holds HOME, the runtime folder and the message log; each run of a test gets its own.
    // The program is copied into home/app, so that the settings beside it are the test's own.
    explicit Program(const QString &home)
        : home_(home)
    {
        QDir(home_).mkpath(QStringLiteral("run"));
        QDir(home_).mkpath(QStringLiteral("app"));
        QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(QStringLiteral(SORANO_BINARY), binary());
        // The calendar reader lives beside the program, as in the build tree.
        QFile::copy(QFileInfo(QStringLiteral(SORANO_BINARY)).absolutePath()
                        + QStringLiteral("/sorano-reader"),
                    appDir() + QStringLiteral("/sorano-reader"));
        QFile::copy(QFileInfo(QStringLiteral(SORANO_BINARY)).absolutePath()
                        + QStringLiteral("/Sorano.hlp"),
                    appDir() + QStringLiteral("/Sorano.hlp"));
    }

    QString appDir() const { return home_ + QStringLiteral("/app"); }
    QString binary() const { return appDir() + QStringLiteral("/sorano"); }

    // Puts a settings file beside the program.
    void writeSettings(const QByteArray &ini) const
    {
        QFile f(appDir() + QStringLiteral("/Sorano.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }

    // Puts an executable script named name into home/bin, ahead of everything else on the
    // program's PATH, so that it stands in for a desktop tool; returns that folder.
    QString addStub(const QString &name, const QByteArray &script)
    {
        const QString bin = home_ + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QFile stub(bin + QLatin1Char('/') + name);
        if (stub.open(QIODevice::WriteOnly)) {
            stub.write(script);
            stub.close();
            stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        extraEnvironment.insert(QStringLiteral("PATH"),
                                bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        return bin;
    }

    // A swaymsg that stands in for the desktop: it records the arguments it was given, one a
    // line, and says it took the wallpaper; the program is told to use sway. Returns the file of
    // the recorded arguments.
    QString recordingSway()
    {
        const QString bin
            = addStub(QStringLiteral("swaymsg"),
                      "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/swaymsg.args\"\n"
                      "echo '[{\"success\": true}]'\n");
        extraEnvironment.insert(QStringLiteral("SORANO_WALLPAPER_BACKEND"), QStringLiteral("sway"));
        return bin + QStringLiteral("/swaymsg.args");
    }

    QString runtimeDir() const { return home_ + QStringLiteral("/run"); }
    QString messageLog() const { return home_ + QStringLiteral("/messages.log"); }

    // What the program told the user (one line per message box), empty when it said nothing.
    QStringList messages() const
    {
        QFile log(messageLog());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts the program; platform empty keeps the display the test runs on.
    void start(QProcess &process, const QString &platform = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_ + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("SORANO_MESSAGE_LOG"), messageLog());
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // No desktop around: Qt's own dialogs, and no real wallpaper backend unless a test
        // names one.
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
        env.remove(QStringLiteral("DESKTOP_SESSION"));
        env.insert(QStringLiteral("SORANO_WALLPAPER_BACKEND"), QStringLiteral("null"));
        for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        if (wrapper.isEmpty()) {
            process.setProgram(binary());
        } else {
            process.setProgram(wrapper.first());
            process.setArguments(wrapper.mid(1) + QStringList {binary()});
        }
        process.setProcessChannelMode(forwardErrors ? QProcess::ForwardedErrorChannel
                                                    : QProcess::SeparateChannels);
        process.start();
    }

    // The per-user cache folder, where the lock goes when the runtime folder takes none.
    QString cacheLockDir() const { return home_ + QStringLiteral("/.cache/Sorano"); }

    // The instance lock of the program that holds it (in dir, by default the runtime folder),
    // or an empty string.
    QString lockOwnerPid(const QString &dir = QString()) const
    {
        const QString folder = dir.isEmpty() ? runtimeDir() : dir;
        const QStringList locks = QDir(folder).entryList({QStringLiteral("sorano-*.lock")});
        if (locks.isEmpty())
            return {};
        QFile f(folder + QLatin1Char('/') + locks.first());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readLine()).trimmed();
    }

    // Set before start() to run the program through another command (its path is appended).
    QStringList wrapper;

    // Set before start() to add to or override the program's environment.
    QMap<QString, QString> extraEnvironment;
    // False keeps the program's error output for the test to read.
    bool forwardErrors = true;

private:
    QString home_;
};

// The program started for a test and killed when this goes, whatever the test's outcome.
class Running
{
public:
    // platform empty keeps the display the test runs on.
    explicit Running(const Program &program, const QString &platform = QString())
    {
        program.start(process, platform);
    }
    ~Running()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    // Whether it started and is still running after the time its window needs to come up.
    bool settled(int ms = 1500)
    {
        if (!process.waitForStarted())
            return false;
        QTest::qWait(ms);
        return process.state() == QProcess::Running;
    }

    QProcess process;
};

} // namespace e2e
