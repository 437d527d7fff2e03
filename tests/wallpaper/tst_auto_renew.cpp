// Renewing the wallpaper by itself: the unit and login files, checked by systemd's own verifier
// where it is installed, and turning it on and off in a temporary home, with a recording
// systemctl on PATH standing in for the user's service manager (or its absence).
#include "core/wallpaper/renew/renew_files.h"
#include "ui/wallpaper/renew/auto_renew.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace wallpaper::renew;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

bool writeExecutable(const QString &path, const QByteArray &text)
{
    return write(path, text)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A systemctl that logs its arguments and answers is-system-running with state; enable and
// disable make and remove the link the real one would, unless failEnable.
QByteArray systemctlStandIn(const QByteArray &state, bool failEnable)
{
    return "#!/bin/sh\n"
           "echo \"$*\" >> \"$(dirname \"$0\")/systemctl.log\"\n"
           "wants=\"$XDG_CONFIG_HOME/systemd/user/timers.target.wants\"\n"
           "case \"$2\" in\n"
           "  is-system-running) echo "
        + state + "; [ " + state
        + " = running ] ;;\n"
          "  enable) "
        + (failEnable ? "echo 'Failed to enable unit: Access denied' >&2; exit 1"_ba
                      : "mkdir -p \"$wants\" && ln -sf \"../$4\" \"$wants/$4\""_ba)
        + " ;;\n"
          "  disable) rm -f \"$wants/$4\" ;;\n"
          "esac\n";
}

} // namespace

class tst_AutoRenew : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    QByteArray savedPath;

    QString config() const { return home->filePath(u"config"_s); }
    QString unit(const char *name) const
    {
        return config() + u"/systemd/user/"_s + QLatin1StringView(name);
    }
    QString link() const
    {
        return config() + u"/systemd/user/timers.target.wants/sorano-wallpaper.timer"_s;
    }
    QString entry() const { return config() + u"/autostart/sorano-wallpaper.desktop"_s; }
    QStringList systemctlCalls() const
    {
        return QString::fromUtf8(contents(home->filePath(u"bin/systemctl.log"_s)))
            .split(u'\n', Qt::SkipEmptyParts);
    }
    void useSystemctl(const QByteArray &state, bool failEnable = false)
    {
        QVERIFY(writeExecutable(home->filePath(u"bin/systemctl"_s),
                                systemctlStandIn(state, failEnable)));
    }
    QString program() const { return QCoreApplication::applicationFilePath(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        savedPath = qgetenv("PATH");
        // Never the user's own: the stand-in comes first on PATH, the folders are temporary.
        qputenv("PATH", home->filePath(u"bin"_s).toLocal8Bit() + ':' + savedPath);
        qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
        QDir().mkpath(config());
    }

    void cleanup()
    {
        qputenv("PATH", savedPath);
        home.reset();
    }

    // The service runs exactly this program with the job's arguments; the timer runs daily just
    // after midnight, makes up missed days and runs after login.
    void unitContents()
    {
        const QByteArray service = serviceUnit(u"/opt/sorano/bin/sorano"_s);
        QVERIFY(service.contains("\n[Service]\nType=oneshot\n"));
        QVERIFY(service.contains("\nExecStart=/opt/sorano/bin/sorano --wallpaper --set --quiet\n"));
        const QByteArray timer = timerUnit();
        for (const char *line : {"\nOnCalendar=*-*-* 00:00:30\n", "\nPersistent=true\n",
                                 "\nOnStartupSec=1min\n", "\n[Install]\nWantedBy=timers.target\n"})
            QVERIFY2(timer.contains(line), line);
        const QByteArray desktop = autostartEntry(u"/opt/sorano/bin/sorano"_s);
        QVERIFY(desktop.startsWith("[Desktop Entry]\nType=Application\n"));
        QVERIFY(desktop.contains("\nExec=/opt/sorano/bin/sorano --wallpaper --set --quiet\n"));
    }

    void programPaths_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("execStart"); // empty: refused
        QTest::addColumn<QString>("exec");
        QTest::newRow("space") << u"/home/a b/sorano"_s << u"\"/home/a b/sorano\""_s
                               << u"\"/home/a b/sorano\""_s;
        QTest::newRow("percent and dollar") << u"/x/50%$HOME/sorano"_s << u"/x/50%%$$HOME/sorano"_s
                                            << u"\"/x/50%%\\\\$HOME/sorano\""_s;
        QTest::newRow("quote and backslash")
            << u"/x/\"q\"\\b/sorano"_s << u"\"/x/\\\"q\\\"\\\\b/sorano\""_s
            << u"\"/x/\\\\\"q\\\\\"\\\\\\\\b/sorano\""_s;
        QTest::newRow("Japanese folder")
            << u"/home/利用者/sorano"_s << u"/home/利用者/sorano"_s << u"/home/利用者/sorano"_s;
        QTest::newRow("relative") << u"bin/sorano"_s << QString() << QString();
        QTest::newRow("line break") << u"/x/a\nb/sorano"_s << QString() << QString();
    }

    // Paths that need quoting are quoted so that systemd and the desktop read them back whole;
    // paths that cannot stand in the files are refused.
    void programPaths()
    {
        QFETCH(QString, program);
        QFETCH(QString, execStart);
        QFETCH(QString, exec);
        const QByteArray service = serviceUnit(program);
        const QByteArray desktop = autostartEntry(program);
        if (execStart.isEmpty()) {
            QCOMPARE(service, QByteArray());
            QCOMPARE(desktop, QByteArray());
            return;
        }
        QVERIFY2(
            service.contains("\nExecStart=" + execStart.toUtf8() + " --wallpaper --set --quiet\n"),
            service.constData());
        QVERIFY2(desktop.contains("\nExec=" + exec.toUtf8() + " --wallpaper --set --quiet\n"),
                 desktop.constData());
    }

    // systemd itself reads the files without a complaint, for a program in a folder that needs
    // quoting.
    void systemdAcceptsTheUnits()
    {
        const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
        if (analyze.isEmpty())
            QSKIP("systemd-analyze is not installed");
        const QString folder = home->filePath(u"a folder 100%"_s);
        const QString copy = folder + u"/sorano"_s;
        QVERIFY(writeExecutable(copy, "#!/bin/sh\n"));
        const QString units = home->filePath(u"units"_s);
        QDir().mkpath(units);
        QVERIFY(write(units + u"/sorano-wallpaper.service"_s, serviceUnit(copy)));
        QVERIFY(write(units + u"/sorano-wallpaper.timer"_s, timerUnit()));
        const QString runtime = home->filePath(u"run"_s);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess verify;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        verify.setProcessEnvironment(env);
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.setWorkingDirectory(units);
        verify.start(
            analyze,
            {u"--user"_s, u"verify"_s, u"sorano-wallpaper.service"_s, u"sorano-wallpaper.timer"_s});
        QVERIFY(verify.waitForFinished(30000));
        const QByteArray said = verify.readAll();
        QVERIFY2(verify.exitCode() == 0 && said.isEmpty(), said.constData());

        // The verifier does fail on a unit whose program is not there.
        QFile::remove(copy);
        verify.start(analyze, {u"--user"_s, u"verify"_s, u"sorano-wallpaper.service"_s});
        QVERIFY(verify.waitForFinished(30000));
        QVERIFY(verify.exitCode() != 0);
    }

    // With a user manager: the units are written, enabled through systemctl, and removed again.
    void timerRoundTrip()
    {
        useSystemctl("running");
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        QVERIFY(!renew.isOn());

        const Result on = renew.turnOn(program());
        QVERIFY2(on.ok, qPrintable(on.error));
        QCOMPARE(contents(unit(ServiceFile)), serviceUnit(program()));
        QCOMPARE(contents(unit(TimerFile)), timerUnit());
        QVERIFY(QFileInfo(link()).isSymLink());
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(renew.isOn());
        QVERIFY(!renew.windowRenews());
        QCOMPARE(systemctlCalls(),
                 (QStringList {u"--user is-system-running"_s, u"--user daemon-reload"_s,
                               u"--user enable --now sorano-wallpaper.timer"_s}));

        // Disabled behind our back: no longer on, whatever the files.
        QFile::remove(link());
        QVERIFY(!renew.isOn());
        QVERIFY(renew.turnOn(program()).ok);
        QVERIFY(renew.isOn());

        QFile::remove(home->filePath(u"bin/systemctl.log"_s));
        const Result off = renew.turnOff();
        QVERIFY2(off.ok, qPrintable(off.error));
        QVERIFY(!renew.isOn());
        QCOMPARE(QDir(config() + u"/systemd/user"_s).entryList(QDir::Files), QStringList());
        QVERIFY(!QFileInfo(link()).isSymLink());
        QCOMPARE(systemctlCalls(),
                 (QStringList {u"--user is-system-running"_s,
                               u"--user disable --now sorano-wallpaper.timer"_s,
                               u"--user daemon-reload"_s}));
    }

    // Without a user manager: a login entry, and the open window renews at midnight.
    void loginEntryRoundTrip()
    {
        useSystemctl("offline");
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(program());
        QVERIFY2(on.ok, qPrintable(on.error));
        QCOMPARE(contents(entry()), autostartEntry(program()));
        QVERIFY(!QFile::exists(unit(ServiceFile)));
        QVERIFY(!QFile::exists(unit(TimerFile)));
        QVERIFY(renew.isOn());
        QVERIFY(renew.windowRenews());
        QCOMPARE(systemctlCalls(), QStringList {u"--user is-system-running"_s});

        QVERIFY(renew.turnOff().ok);
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(!renew.isOn());
        QVERIFY(!renew.windowRenews());
    }

    // No systemctl at all is no user manager either.
    void withoutSystemctl()
    {
        qputenv("PATH", home->filePath(u"bin"_s).toLocal8Bit());
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        QVERIFY(renew.turnOn(program()).ok);
        QVERIFY(QFile::exists(entry()));
        QVERIFY(renew.windowRenews());
    }

    // A manager that refuses to enable: told, and nothing of it left behind.
    void refusedEnableLeavesNothing()
    {
        useSystemctl("running", true);
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(program());
        QVERIFY(!on.ok);
        QVERIFY2(on.error.contains(u"Access denied"_s), qPrintable(on.error));
        QVERIFY(!QFile::exists(unit(ServiceFile)));
        QVERIFY(!QFile::exists(unit(TimerFile)));
        QVERIFY(!renew.isOn());
    }

    // A config folder that cannot hold the files: told, nothing changed.
    void unwritableConfig()
    {
        useSystemctl("offline");
        QVERIFY(QDir().rmdir(config()));
        QFile blocker(config());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::unique_ptr<AutoRenew> made = createAutoRenew();
        AutoRenew &renew = *made;
        const Result on = renew.turnOn(program());
        QVERIFY(!on.ok);
        QVERIFY(!on.error.isEmpty());
        QVERIFY(!renew.isOn());
    }
};

QTEST_MAIN(tst_AutoRenew)
#include "tst_auto_renew.moc"
