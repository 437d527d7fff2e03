/*
 * Checks how the desktop wallpaper backend is chosen on Unix-like systems. candidateBackends maps
 * a set of environment variables to an ordered list of backend names, and SORANO_WALLPAPER_BACKEND
 * overrides that choice. When nothing fits, createDesktopWallpaper falls back to a null backend
 * whose failure detail says why. Fallback backends such as the root-window setter are only picked
 * when their program and display are present. setDesktopWallpaper lets a test put its own backend
 * in place, and each named backend must reject missing, relative and folder paths before running
 * any program.
 */
#include "core/wallpaper/desktop/desktop_choice.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include "desktop_test_support.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using desktoptest::ScopedEnv;

namespace {

// Stands in for a desktop in tests: records what it was asked to show.
class RecordingWallpaper final : public wallpaper::DesktopWallpaper
{
public:
    // Holds a pointer to a list the test owns, and that list must outlive this object. Every path
    // it is asked to set is appended, and success is reported each time.
    explicit RecordingWallpaper(QStringList *shown)
        : m_shown(shown)
    { }
    QString name() const override { return QStringLiteral("recording"); }
    wallpaper::SetResult setWallpaper(const QString &path, wallpaper::Fit) override
    {
        m_shown->append(path);
        return {true, {}};
    }

private:
    QStringList *m_shown;
};

// Every backend name accepted on these platforms. It is used both to force each backend and to
// build each one directly.
const QStringList UnixBackends
    = {"gnome", "cinnamon", "mate", "kde", "xfce", "lxqt", "lxde", "sway", "portal", "x11"};

} // namespace

class TestDesktopLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // qputenv is not undone, so the address stays set for every test in this process. Bus
    // connections fail against the nonexistent socket, and the portal therefore cannot be reached
    // in the fallback test below.
    void initTestCase()
    {
        // The portal check must never reach a real session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorano-test-bus");
    }

    // Rows give environment variables as NAME=value and the backend names expected, in order.
    void candidates_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<QStringList>("backends");
        const QStringList gnome {"gnome"};
        QTest::newRow("gnome") << QStringList {"XDG_CURRENT_DESKTOP=GNOME"} << gnome;
        QTest::newRow("ubuntu") << QStringList {"XDG_CURRENT_DESKTOP=ubuntu:GNOME"} << gnome;
        QTest::newRow("unity") << QStringList {"XDG_CURRENT_DESKTOP=Unity"} << gnome;
        QTest::newRow("budgie") << QStringList {"XDG_CURRENT_DESKTOP=Budgie:GNOME"} << gnome;
        QTest::newRow("gnome classic")
            << QStringList {"XDG_CURRENT_DESKTOP=GNOME-Classic:GNOME"} << gnome;
        QTest::newRow("cinnamon") << QStringList {"XDG_CURRENT_DESKTOP=X-Cinnamon"}
                                  << QStringList {"cinnamon"};
        QTest::newRow("mate") << QStringList {"XDG_CURRENT_DESKTOP=MATE"} << QStringList {"mate"};
        QTest::newRow("plasma") << QStringList {"XDG_CURRENT_DESKTOP=KDE"} << QStringList {"kde"};
        QTest::newRow("xfce") << QStringList {"XDG_CURRENT_DESKTOP=XFCE"} << QStringList {"xfce"};
        QTest::newRow("lxqt") << QStringList {"XDG_CURRENT_DESKTOP=LXQt"} << QStringList {"lxqt"};
        QTest::newRow("lxde") << QStringList {"XDG_CURRENT_DESKTOP=LXDE"} << QStringList {"lxde"};
        QTest::newRow("sway") << QStringList {"XDG_CURRENT_DESKTOP=sway"} << QStringList {"sway"};
        // With several colon-separated desktops, the first one that names a known backend decides:
        // Pantheon is skipped, and MATE wins over the later GNOME.
        QTest::newRow("first known entry wins")
            << QStringList {"XDG_CURRENT_DESKTOP=Pantheon:MATE:GNOME"} << QStringList {"mate"};
        QTest::newRow("session desktop")
            << QStringList {"XDG_SESSION_DESKTOP=plasma", "DISPLAY=:0"} << QStringList {"kde"};
        // DESKTOP_SESSION may be a session file path; here the backend comes from its file name,
        // xfce.
        QTest::newRow("desktop session as path")
            << QStringList {"DESKTOP_SESSION=/usr/share/xsessions/xfce.desktop"}
            << QStringList {"xfce"};
        QTest::newRow("current desktop before session")
            << QStringList {"XDG_CURRENT_DESKTOP=MATE", "DESKTOP_SESSION=gnome"}
            << QStringList {"mate"};
        QTest::newRow("sway socket only")
            << QStringList {"SWAYSOCK=/run/user/1/sway-ipc.sock", "WAYLAND_DISPLAY=wayland-1"}
            << QStringList {"sway"};
        QTest::newRow("old plasma")
            << QStringList {"KDE_FULL_SESSION=true", "DISPLAY=:0"} << QStringList {"kde"};
        // When no desktop is recognised, the order depends on the session. An unknown desktop with
        // only DISPLAY tries the portal first, while XDG_SESSION_TYPE=x11 puts the root-window
        // setter first.
        QTest::newRow("unknown desktop on x11")
            << QStringList {"XDG_CURRENT_DESKTOP=Pantheon", "DISPLAY=:0"}
            << QStringList {"portal", "x11"};
        QTest::newRow("bare window manager")
            << QStringList {"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << QStringList {"x11", "portal"};
        // Any sign of Wayland, a WAYLAND_DISPLAY or a wayland session type, leaves only the portal
        // even though DISPLAY is also set. An empty environment falls back to the portal as well.
        QTest::newRow("unknown wayland compositor")
            << QStringList {"XDG_CURRENT_DESKTOP=Hyprland", "WAYLAND_DISPLAY=wayland-1",
                            "DISPLAY=:1"}
            << QStringList {"portal"};
        QTest::newRow("wayland session type")
            << QStringList {"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << QStringList {"portal"};
        QTest::newRow("nothing at all") << QStringList {} << QStringList {"portal"};
    }
    void candidates()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, backends);
        // The environment is built only from the row's variables, so nothing from the machine
        // running the test reaches candidateBackends. Each entry splits at the first '=', so
        // DISPLAY=:0 gives DISPLAY and :0.
        QProcessEnvironment env;
        for (const QString &variable : std::as_const(variables))
            env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(wallpaper::desktop::candidateBackends(env), backends);
    }

    void forcedBackend_data()
    {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("name");
        // Every name forced as itself must build that backend. The extra rows show the name is
        // trimmed and matched without case, and that unknown names, windows included, give the
        // null backend.
        for (const QString &name : UnixBackends)
            QTest::newRow(qPrintable(name)) << name << name;
        QTest::newRow("case and spaces") << " GNOME "
                                         << "gnome";
        QTest::newRow("null") << "null"
                              << "null";
        QTest::newRow("unknown name") << "bogus"
                                      << "null";
        QTest::newRow("windows is not here") << "windows"
                                             << "null";
    }
    void forcedBackend()
    {
        QFETCH(QString, forced);
        QFETCH(QString, name);
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", forced);
        env.set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE")); // overruled
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), name);
    }

    // Forcing null and forcing an unknown name both give the null backend, but the reasons differ:
    // the second quotes the variable and the name that was given.
    void nullBackendSaysWhy_data()
    {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named null") << "null"
                                    << "壁紙を設定できるデスクトップが見つかりませんでした。";
        QTest::newRow("unknown name")
            << "bogus"
            << "SORANO_WALLPAPER_BACKEND の壁紙の設定方法「bogus」はありません。";
    }
    void nullBackendSaysWhy()
    {
        QFETCH(QString, forced);
        QFETCH(QString, reason);
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", forced);
        // The path need not exist: the null backend's detail is exactly its reason, with no word
        // about the file.
        const auto result = wallpaper::createDesktopWallpaper()->setWallpaper("/tmp/kabe.bmp",
                                                                              wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail, reason);
    }

    void desktopDecidesWithoutForcing()
    {
        ScopedEnv env;
        // The forced choice is emptied so that XDG_CURRENT_DESKTOP alone decides; ubuntu:GNOME
        // maps to the GNOME backend.
        env.set("SORANO_WALLPAPER_BACKEND", {});
        env.set("XDG_CURRENT_DESKTOP", QStringLiteral("ubuntu:GNOME"));
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), QStringLiteral("gnome"));
    }

    void fallbacksAreCheckedBeforeUse()
    {
        // An X11 session of a bare window manager: the root-window setter serves only when
        // one is installed; the portal is not on the (unreachable) bus.
        QTemporaryDir stubs;
        ScopedEnv env;
        // Each variable that candidateBackends reads in the rows above is emptied, leaving an X11
        // session with DISPLAY set. The candidates are then x11 first and the portal second.
        env.set("SORANO_WALLPAPER_BACKEND", {});
        env.set("XDG_CURRENT_DESKTOP", {});
        env.set("XDG_SESSION_DESKTOP", {});
        env.set("DESKTOP_SESSION", {});
        env.set("SWAYSOCK", {});
        env.set("KDE_FULL_SESSION", {});
        env.set("WAYLAND_DISPLAY", {});
        env.set("XDG_SESSION_TYPE", QStringLiteral("x11"));
        env.set("DISPLAY", QStringLiteral(":93"));
        // PATH holds only an empty folder, so no root-window setter can be found. With the portal
        // unreachable as well, the loader settles on the null backend.
        env.set("PATH", stubs.path());
        auto none = wallpaper::createDesktopWallpaper();
        QCOMPARE(none->name(), QStringLiteral("null"));
        QCOMPARE(none->setWallpaper("/tmp/kabe.bmp", wallpaper::Fit::Keep).detail,
                 QStringLiteral("壁紙を設定できるデスクトップが見つかりませんでした。"));

        QFile feh(stubs.filePath("feh"));
        QVERIFY(feh.open(QIODevice::WriteOnly));
        feh.write("#!/bin/sh\nexit 0\n");
        feh.close();
        // The stub has to be executable to be found on PATH; once feh is there, the x11 backend is
        // accepted.
        feh.setPermissions(feh.permissions() | QFile::ExeOwner);
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), QStringLiteral("x11"));

        // With no display the x11 backend is rejected again, even though feh is still present.
        env.set("DISPLAY", {});
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), QStringLiteral("null"));
    }

    void testsCanPutABackendInPlace()
    {
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("null"));
        QStringList shown;
        // The backend's name and the recorded path show that desktopWallpaper returns the
        // installed object, not one built from the forced null setting.
        wallpaper::setDesktopWallpaper(std::make_unique<RecordingWallpaper>(&shown));
        QCOMPARE(wallpaper::desktopWallpaper().name(), QStringLiteral("recording"));
        QVERIFY(
            wallpaper::desktopWallpaper().setWallpaper("/tmp/kabe.bmp", wallpaper::Fit::Keep).ok);
        QCOMPARE(shown, QStringList {"/tmp/kabe.bmp"});
        // Passing nullptr removes the installed backend, after which desktopWallpaper gives the
        // one the environment selects, here null.
        wallpaper::setDesktopWallpaper(nullptr);
        QCOMPARE(wallpaper::desktopWallpaper().name(), QStringLiteral("null"));
        wallpaper::setDesktopWallpaper(nullptr);
    }

    void everyBackendRefusesAMissingOrRelativeFile_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString &name : UnixBackends)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyBackendRefusesAMissingOrRelativeFile()
    {
        QFETCH(QString, backend);
        // Nothing may run: an empty PATH makes any program call fail differently.
        QTemporaryDir empty;
        ScopedEnv env;
        // The empty folder serves both as PATH and as the location of the missing picture. DISPLAY
        // is set so that the x11 backend does not fail first for want of a display.
        env.set("PATH", empty.path());
        env.set("DISPLAY", QStringLiteral(":93"));
        // backendByName builds the backend directly, without the availability checks
        // createDesktopWallpaper makes, so even backends whose programs are absent are covered.
        auto wallpaper = wallpaper::desktop::backendByName(backend);
        QVERIFY(wallpaper);
        const QString missing = empty.filePath("kabe.bmp");
        auto result = wallpaper->setWallpaper(missing, wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail, missing + " は読み込めるファイルではありません。");
        // A bare file name gets the full-path message rather than the missing-file one.
        result = wallpaper->setWallpaper("kabe.bmp", wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail,
                 QStringLiteral("壁紙にはファイルの完全なパスが必要です（「kabe.bmp」）。"));
        // A folder is no picture either.
        QVERIFY(!wallpaper->setWallpaper(empty.path(), wallpaper::Fit::Keep).ok);
    }
};

QTEST_GUILESS_MAIN(TestDesktopLoader)
#include "tst_desktop_loader.moc"
