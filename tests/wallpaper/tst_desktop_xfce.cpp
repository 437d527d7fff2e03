// XFCE for real: xfconfd on a private session bus, in a temporary home.
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/desktop/fresh_copy.h"

#include "desktop_test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using desktoptest::ScopedEnv;

namespace {

// Each value read back ends in a line break, which callers either compare with or chop off.
QString query(const QStringList &arguments)
{
    return desktoptest::output("xfconf-query", QStringList {"-c", "xfce4-desktop"} + arguments);
}

// Creates the property (-n) with the given type and value; true only when xfconf-query finishes
// within ten seconds with exit code zero.
bool create(const QString &property, const QString &type, const QString &value)
{
    QProcess process;
    process.start("xfconf-query",
                  {"-c", "xfce4-desktop", "-p", property, "-n", "-t", type, "-s", value});
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// Names of the plain files in the fresh-copy folder, the copies that last-image entries are
// expected to point into.
QStringList copies()
{
    return QDir(wallpaper::desktop::FreshCopy::folder()).entryList(QDir::Files);
}

} // namespace

// Runs against a real xfconfd on a private bus; init clears /backdrop and the copy folder before
// each test, so every test builds its own starting settings with create().
class TestDesktopXfce : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScopedEnv m_env;
    std::unique_ptr<desktoptest::PrivateBus> m_bus;
    QString m_picture;

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("xfconf-query").isEmpty())
            QSKIP("xfconf-query is not installed (package xfconf)");
        QVERIFY(m_dir.isValid());
        // The bus starts xfconfd with its own environment: the temporary home.
        m_env.set("HOME", m_dir.filePath("home"));
        m_env.set("XDG_CONFIG_HOME", m_dir.filePath("home/.config"));
        m_env.set("XDG_DATA_HOME", m_dir.filePath("home/.local/share"));
        m_bus = std::make_unique<desktoptest::PrivateBus>(QStringList {"org.xfce.Xfconf"});
        if (m_bus->address().isEmpty())
            QSKIP("no private session bus could be started (package dbus-daemon)");
        // Points the code under test and xfconf-query at the private bus rather than the user's
        // session bus.
        m_env.set("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        m_env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("xfce"));
        m_picture = m_dir.filePath("pictures/kabe.bmp");
        QVERIFY(desktoptest::writeImage(m_picture));
    }

    void init()
    {
        QProcess reset;
        // -r -R removes /backdrop and everything below it; the copy folder is emptied too, since
        // copies() counts its files.
        reset.start("xfconf-query", {"-c", "xfce4-desktop", "-p", "/backdrop", "-r", "-R"});
        QVERIFY(reset.waitForFinished(10000));
        QDir(wallpaper::desktop::FreshCopy::folder()).removeRecursively();
    }

    void createsThePictureOfEachScreenWhenNoneExists()
    {
        // Precondition: the channel holds no properties at all, so the backend has to create them.
        QCOMPARE(query({"-p", "/backdrop", "-l"}).trimmed(),
                 QStringLiteral("Channel \"xfce4-desktop\" contains no properties."));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));

        // Screens without an output name (as offscreen) go by their number.
        const QString output = QGuiApplication::primaryScreen()->name();
        // Example: a screen named HDMI-1 gives /backdrop/screen0/monitorHDMI-1/workspace0/, an
        // unnamed one gives monitor0.
        const QString monitor
            = "/backdrop/screen0/monitor" + (output.isEmpty() ? "0" : output) + "/workspace0/";
        // Exactly two properties are created for the screen, image-style and last-image, and
        // nothing else.
        QCOMPARE(query({"-p", "/backdrop", "-l"}).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList {monitor + "image-style", monitor + "last-image"}));
        QCOMPARE(query({"-p", monitor + "image-style"}), QStringLiteral("3\n"));
        // chopped(1) drops the line break printed after the value.
        const QString shown = query({"-p", monitor + "last-image"}).chopped(1);
        QCOMPARE(QFileInfo(shown).absolutePath(), wallpaper::desktop::FreshCopy::folder());
        QCOMPARE(desktoptest::readAll(shown), desktoptest::readAll(m_picture));
    }

    void setsEveryMonitorAndWorkspace()
    {
        // Three existing last-image entries across two monitors and two workspaces; eDP-1 also
        // starts with image-style 5 and color-style 1.
        const QStringList images {"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                                  "/backdrop/screen0/monitorHDMI-1/workspace1/last-image",
                                  "/backdrop/screen0/monitoreDP-1/workspace0/last-image"};
        for (const QString &image : images)
            QVERIFY(create(image, "string", "/usr/share/backgrounds/old.png"));
        QVERIFY(create("/backdrop/screen0/monitoreDP-1/workspace0/image-style", "int", "5"));
        QVERIFY(create("/backdrop/screen0/monitoreDP-1/workspace0/color-style", "int", "1"));

        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));
        const QStringList made = copies();
        // One picture set on every monitor yields a single copy shared by all entries.
        QCOMPARE(made.size(), 1);
        const QString copy = wallpaper::desktop::FreshCopy::folder() + u'/' + made.first();
        for (const QString &image : images) {
            QCOMPARE(query({"-p", image}), copy + u'\n');
            QString style = image;
            style.replace("last-image", "image-style");
            // Stretch replaces the existing style 5 with 3 on every entry, while color-style keeps
            // its value 1.
            QCOMPARE(query({"-p", style}), QStringLiteral("3\n"));
        }
        QCOMPARE(query({"-p", "/backdrop/screen0/monitoreDP-1/workspace0/color-style"}),
                 QStringLiteral("1\n"));
    }

    void keepsTheUsersStyleUnlessStretched()
    {
        const QString image = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image";
        const QString style = "/backdrop/screen0/monitorHDMI-1/workspace0/image-style";
        QVERIFY(create(image, "string", "/usr/share/backgrounds/old.png"));
        QVERIFY(create(style, "int", "5"));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Keep);
        QVERIFY2(result.ok, qPrintable(result.detail));
        // With Fit::Keep the user's style 5 stays, yet the image still points into the copy
        // folder.
        QCOMPARE(query({"-p", style}), QStringLiteral("5\n"));
        QCOMPARE(QFileInfo(query({"-p", image}).chopped(1)).absolutePath(),
                 wallpaper::desktop::FreshCopy::folder());
    }

    // Files of the screens' own sizes: each monitor gets its output's file, zoomed; a monitor
    // of no listed screen gets the largest screen's; one copy per file is kept.
    void eachMonitorItsOwnFile()
    {
        const QString hdmi = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image";
        const QString hdmiSecond = "/backdrop/screen0/monitorHDMI-1/workspace1/last-image";
        const QString edp = "/backdrop/screen0/monitoreDP-1/workspace0/last-image";
        const QString other = "/backdrop/screen0/monitorDP-3/workspace0/last-image";
        for (const QString &image : {hdmi, hdmiSecond, edp, other})
            QVERIFY(create(image, "string", "/usr/share/backgrounds/old.png"));
        const QString second = QFileInfo(m_picture).absolutePath() + "/kabe-2.bmp";
        QVERIFY(desktoptest::writeImage(second, qRgb(20, 40, 200)));

        // DP-3 matches neither listed output, so it gets HDMI-1's file, 2560x1440 being the larger
        // size.
        const auto result = wallpaper::createDesktopWallpaper()->setScreenWallpapers(
            {{m_picture, "eDP-1", QSize(1920, 1080), {}},
             {second, "HDMI-1", QSize(2560, 1440), {}}});
        QVERIFY2(result.ok, qPrintable(result.detail));
        QCOMPARE(copies().size(), 2);
        const auto shown = [&](const QString &image) {
            return desktoptest::readAll(query({"-p", image}).chopped(1));
        };
        QCOMPARE(shown(edp), desktoptest::readAll(m_picture));
        QCOMPARE(shown(hdmi), desktoptest::readAll(second));
        // Every workspace of a monitor gets that monitor's file, not only workspace0.
        QCOMPARE(shown(hdmiSecond), desktoptest::readAll(second));
        QCOMPARE(shown(other), desktoptest::readAll(second)); // the largest screen's
        // eDP-1's existing image-style 5 reads back unchanged after this call.
        QCOMPARE(query({"-p", "/backdrop/screen0/monitoreDP-1/workspace0/image-style"}),
                 QStringLiteral("5\n"));
    }

    void rewrittenFileGetsANewNameSoXfdesktopReloadsIt()
    {
        // The same object serves both calls.
        auto wallpaper = wallpaper::createDesktopWallpaper();
        const QString image = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image";
        QVERIFY(create(image, "string", "/usr/share/backgrounds/old.png"));
        QVERIFY(wallpaper->setWallpaper(m_picture, wallpaper::Fit::Stretch).ok);
        const QString first = query({"-p", image});

        // kabe.bmp is rewritten in place for the next month.
        QVERIFY(desktoptest::writeImage(m_picture, qRgb(10, 120, 30)));
        QVERIFY(wallpaper->setWallpaper(m_picture, wallpaper::Fit::Stretch).ok);
        const QString second = query({"-p", image}).chopped(1);
        // The stored path must differ from the first one; first still ends in its line break,
        // hence the one appended here.
        QVERIFY(second + u'\n' != first);
        QCOMPARE(desktoptest::readAll(second), desktoptest::readAll(m_picture));
        // Only the copy in use is kept.
        QCOMPARE(copies(), QStringList {QFileInfo(second).fileName()});
    }

    void unreachableSettingsAreReported()
    {
        ScopedEnv env;
        // A bus address with no server behind it, so the settings cannot be read.
        env.set("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=/nonexistent/bus"));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Stretch);
        QVERIFY(!result.ok);
        QVERIFY2(result.detail.startsWith("XFCEのデスクトップ設定を読めません（"),
                 qPrintable(result.detail));
        // After this failure the copy folder holds no files.
        QVERIFY(copies().isEmpty());
    }
};

// A full GUI application is needed because the tests read QGuiApplication::primaryScreen().
QTEST_MAIN(TestDesktopXfce)
#include "tst_desktop_xfce.moc"
