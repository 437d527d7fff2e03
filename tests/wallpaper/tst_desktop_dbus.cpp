// Plasma and the wallpaper portal, through stand-ins on a private session bus.
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/desktop/fresh_copy.h"

#include "desktop_test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using desktoptest::ScopedEnv;

namespace {

// One stand-in service process for the life of the object.
class FakeShell
{
public:
    FakeShell(const QString &record, const QString &kind, const QString &mode)
    {
        m_process.start(QStringLiteral(DESKTOP_FAKE_SHELL), {record, kind, mode});
        m_ready = m_process.waitForReadyRead(10000)
            && m_process.readLine().trimmed() == QByteArray("ready");
    }
    ~FakeShell()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

QList<QJsonObject> recordedCalls(const QString &file)
{
    QList<QJsonObject> calls;
    const QList<QByteArray> lines = desktoptest::readAll(file).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            calls << QJsonDocument::fromJson(line).object();
    }
    return calls;
}

// Lists only the plain files in the copy folder, not subfolders; a folder that does not exist
// gives an empty list.
QStringList copies()
{
    return QDir(wallpaper::desktop::FreshCopy::folder()).entryList(QDir::Files);
}

} // namespace

class TestDesktopDbus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScopedEnv m_env;
    std::unique_ptr<desktoptest::PrivateBus> m_bus;
    QString m_picture;
    QString m_record;

private Q_SLOTS:
    // Runs once before every test function, so HOME, XDG_DATA_HOME and the picture are shared by
    // all tests and rows.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_env.set("HOME", m_dir.filePath("home"));
        // Quotes, a backslash, a line break and Japanese in the folder of the copies, so the
        // script's string literal has to carry all of them.
        m_env.set("XDG_DATA_HOME", m_dir.filePath("data \"q\" \\ new\nline 壁紙"));
        m_bus = std::make_unique<desktoptest::PrivateBus>();
        // Without a private bus the tests would talk to the real session's services, so the whole
        // case is skipped instead.
        if (m_bus->address().isEmpty())
            QSKIP("no private session bus could be started (package dbus-daemon)");
        // Before anything in this process opens the session bus.
        m_env.set("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        // Tests that rewrite this file change its pixels for later tests; comparisons against it
        // therefore read it again rather than assume its colours.
        m_picture = m_dir.filePath("pictures/kabe.bmp");
        QVERIFY(desktoptest::writeImage(m_picture));
    }

    // The bus starts none of the desktop's services, which would take a stand-in's name first
    // (the portal is installed on almost every desktop): only the bus itself is there to start.
    void busStartsNoServiceOfItsOwn()
    {
        const QDBusReply<QStringList> names
            = QDBusConnection::sessionBus().interface()->activatableServiceNames();
        QVERIFY2(names.isValid(), qPrintable(names.error().message()));
        QCOMPARE(names.value(), QStringList {QStringLiteral("org.freedesktop.DBus")});
    }

    void init()
    {
        // One record file per function and data row, e.g. "calls-plasma-prints nothing.json", so
        // each row's call count starts from a file no earlier row has written.
        m_record = m_dir.filePath(QStringLiteral("calls-%1-%2.json")
                                      .arg(QTest::currentTestFunction(), QTest::currentDataTag()));
        // Clears the copies of earlier tests so that copies() counts only what the current test
        // left.
        QDir(wallpaper::desktop::FreshCopy::folder()).removeRecursively();
    }

    void plasma_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("detail");
        QTest::newRow("prints what it set") << "echo" << true << "";
        QTest::newRow("prints nothing") << "silent" << true << "";
        QTest::newRow("kept another picture")
            << "stale" << false
            << "Plasmaのデスクトップが別の画像のままです（file:///usr/share/wallpapers/old.png）。";
        QTest::newRow("widgets locked")
            << "locked" << false
            << "Plasmaのデスクトップシェルが壁紙を受け付けませんでした（Widgets are locked）。";
    }
    // With a file per screen: a copy of each goes into the script, the largest's as the one for
    // desktops of no listed screen, and all of them are kept.
    void plasmaScreens()
    {
        FakeShell shell(m_record, "plasma", "echo");
        QVERIFY(shell.ready());
        const QString second = QFileInfo(m_picture).absolutePath() + "/kabe-2.bmp";
        QVERIFY(desktoptest::writeImage(second, qRgb(20, 40, 200)));
        const auto desktop = wallpaper::desktop::makeKdeWallpaper();
        // Each entry gives a file, a screen name, its size and its position; the HDMI-1 entry has
        // the larger area.
        const auto result = desktop->setScreenWallpapers(
            {{m_picture, "eDP-1", QSize(1920, 1080), QPoint(0, 0)},
             {second, "HDMI-1", QSize(2560, 1440), QPoint(1920, 0)}});
        QVERIFY2(result.ok, qPrintable(result.detail));
        const auto calls = recordedCalls(m_record);
        QCOMPARE(calls.size(), 1);
        const QString script = calls.first().value("script").toString();
        // Each screen appears in the script by its position, so both the origin and the x offset
        // of the second screen must be present.
        QVERIFY(script.contains(u"{x: 0, y: 0, uri: "));
        QVERIFY(script.contains(u"{x: 1920, y: 0, uri: "));
        QVERIFY(script.contains(u"d.writeConfig(\"FillMode\", 2);"));
        // One kept copy per screen file.
        QCOMPARE(copies().size(), 2);
    }

    void plasma()
    {
        QFETCH(QString, mode);
        QFETCH(bool, ok);
        QFETCH(QString, detail);
        FakeShell shell(m_record, "plasma", mode);
        QVERIFY(shell.ready());
        const auto result = wallpaper::desktop::makeKdeWallpaper()->setWallpaper(
            m_picture, wallpaper::Fit::Stretch);
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.detail, detail);

        // The script's literal names a copy of the picture, whatever its folder is called.
        const auto calls = recordedCalls(m_record);
        QCOMPARE(calls.size(), 1);
        const QString script = calls.first().value("script").toString();
        QVERIFY(script.contains(QLatin1String("writeConfig(\"FillMode\", 0)")));
        const QString literal = script.section(u'\n', 0, 0).section(u'=', 1).chopped(1);
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(u'[' + literal.toUtf8() + ']', &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // StrictMode rejects a URI with characters left unencoded, so a valid result shows the
        // script's URI was properly percent-encoded.
        const QUrl uri(parsed.array().at(0).toString(), QUrl::StrictMode);
        QVERIFY(uri.isValid());
        const QString shown = uri.toLocalFile();
        QCOMPARE(QFileInfo(shown).absolutePath(), wallpaper::desktop::FreshCopy::folder());
        if (ok) {
            QCOMPARE(desktoptest::readAll(shown), desktoptest::readAll(m_picture));
            QCOMPARE(copies(), QStringList {QFileInfo(shown).fileName()});
        } else {
            QVERIFY(copies().isEmpty()); // a refused copy is not left behind
        }
    }

    // Writing new pixels under the same path must give the desktop a copy under a different name,
    // while the earlier copy is removed so only one remains.
    void plasmaGetsANewNameForARewrittenFile()
    {
        FakeShell shell(m_record, "plasma", "echo");
        QVERIFY(shell.ready());
        auto kde = wallpaper::desktop::makeKdeWallpaper();
        // Fit::Keep is used both times, which is why neither script is expected to write a fill
        // mode.
        QVERIFY(kde->setWallpaper(m_picture, wallpaper::Fit::Keep).ok);
        QVERIFY(desktoptest::writeImage(m_picture, qRgb(0, 0, 255)));
        QVERIFY(kde->setWallpaper(m_picture, wallpaper::Fit::Keep).ok);
        const auto calls = recordedCalls(m_record);
        QCOMPARE(calls.size(), 2);
        // The user's fill mode stays when the picture does not need stretching.
        QVERIFY(!calls[0].value("script").toString().contains(QLatin1String("FillMode")));
        const QString first = calls[0].value("script").toString().section(u'\n', 0, 0);
        const QString second = calls[1].value("script").toString().section(u'\n', 0, 0);
        QVERIFY(first != second);
        QCOMPARE(copies().size(), 1);
        // The single remaining copy holds the rewritten (blue) pixels, since m_picture was read
        // again after the second write.
        QCOMPARE(
            desktoptest::readAll(wallpaper::desktop::FreshCopy::folder() + u'/' + copies().first()),
            desktoptest::readAll(m_picture));
    }

    void plasmaNotRunning()
    {
        const auto result
            = wallpaper::desktop::makeKdeWallpaper()->setWallpaper(m_picture, wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail, QStringLiteral("Plasmaのデスクトップシェルが動いていません。"));
        QVERIFY(copies().isEmpty());
    }

    void portal_data()
    {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("detail");
        QTest::newRow("done") << 0u << true << "";
        QTest::newRow("declined") << 1u << false << "新しい壁紙はデスクトップで取り消されました。";
        QTest::newRow("failed") << 2u << false
                                << "デスクトップのポータルが壁紙を設定できませんでした。";
    }
    void portal()
    {
        QFETCH(uint, response);
        QFETCH(bool, ok);
        QFETCH(QString, detail);
        FakeShell shell(m_record, "portal", QString::number(response));
        QVERIFY(shell.ready());
        QVERIFY(wallpaper::desktop::portalOffersWallpaper());
        // A name with '#', quotes and Japanese tests that the file URI sent to the portal encodes
        // all of them; the comparison below checks that the original path, not a copy, goes to the
        // portal.
        const QString odd = m_dir.filePath("pictures/my #1 \"5月\".bmp");
        QVERIFY(desktoptest::writeImage(odd));
        const auto result
            = wallpaper::desktop::makePortalWallpaper()->setWallpaper(odd, wallpaper::Fit::Keep);
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.detail, detail);

        const auto calls = recordedCalls(m_record);
        QCOMPARE(calls.size(), 1);
        const QJsonObject call = calls.first();
        QCOMPARE(QUrl(call.value("uri").toString(), QUrl::StrictMode).toLocalFile(), odd);
        const QJsonObject options = call.value("options").toObject();
        QCOMPARE(options.value("show-preview"), QJsonValue(false));
        QCOMPARE(options.value("set-on"), QJsonValue("background"));
        // Only presence is checked, since the token's value is chosen by the code under test.
        QVERIFY(!options.value("handle_token").toString().isEmpty());
    }

    void portalAbsent()
    {
        QVERIFY(!wallpaper::desktop::portalOffersWallpaper());
        const auto result = wallpaper::desktop::makePortalWallpaper()->setWallpaper(
            m_picture, wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QVERIFY2(result.detail.startsWith("デスクトップのポータルが壁紙を受け付けませんでした（"),
                 qPrintable(result.detail));
    }

    void unknownWaylandDesktopUsesThePortalWhenOffered()
    {
        // The variables that could select a desktop are cleared, leaving an unknown desktop name
        // on a Wayland display, so the choice depends only on whether the portal answers.
        ScopedEnv env;
        env.set("SORANO_WALLPAPER_BACKEND", {});
        env.set("XDG_CURRENT_DESKTOP", QStringLiteral("Hyprland"));
        env.set("XDG_SESSION_DESKTOP", {});
        env.set("DESKTOP_SESSION", {});
        env.set("SWAYSOCK", {});
        env.set("KDE_FULL_SESSION", {});
        env.set("WAYLAND_DISPLAY", QStringLiteral("wayland-9"));
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), QStringLiteral("null"));
        FakeShell shell(m_record, "portal", "0");
        QVERIFY(shell.ready());
        QCOMPARE(wallpaper::createDesktopWallpaper()->name(), QStringLiteral("portal"));
    }
};

// Starts the test without a GUI application object, since these tests need only the bus and files.
QTEST_GUILESS_MAIN(TestDesktopDbus)
#include "tst_desktop_dbus.moc"
