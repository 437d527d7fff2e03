// A bare X11 session for real: feh puts the picture on the root window of a private Xvfb.
#include "ui/wallpaper/desktop/desktop_wallpaper.h"

#include "desktop_test_support.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using desktoptest::ScopedEnv;

namespace {

// The root window's background pixmap as set by a root-window setter, or "" when none is.
QString rootPixmap()
{
    const QString said = desktoptest::output("xprop", {"-root", "_XROOTPMAP_ID"});
    const auto match
        = QRegularExpression("_XROOTPMAP_ID\\(PIXMAP\\): pixmap id # (0x[0-9a-f]+)").match(said);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

class TestDesktopX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScopedEnv m_env;
    QProcess m_server;

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *program : {"Xvfb", "feh", "xprop"}) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (packages xvfb, feh, "
                                                "x11-utils)")
                                     .arg(program)));
        }
        QVERIFY(m_dir.isValid());
        m_env.set("HOME", m_dir.filePath("home"));
        QDir().mkpath(m_dir.filePath("home"));
        // -noreset: feh's pixmap outlives feh only while the server does not reset when its
        // last client leaves. -displayfd picks a free display and tells its number.
        m_server.start(
            "Xvfb",
            {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        QVERIFY(m_server.waitForReadyRead(15000));
        const QByteArray number = m_server.readLine().trimmed();
        QVERIFY(!number.isEmpty());
        m_env.set("DISPLAY", u':' + QString::fromLatin1(number));
        m_env.set("WAYLAND_DISPLAY", {});
        m_env.set("SORANO_WALLPAPER_BACKEND", QStringLiteral("x11"));
    }
    void cleanupTestCase()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    void fehSetsTheRootWindow()
    {
        QCOMPARE(rootPixmap(), QString());
        const QString picture = m_dir.filePath("my pictures/kabe 5月.bmp");
        QVERIFY(desktoptest::writeImage(picture));
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(picture, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));
        QVERIFY(!rootPixmap().isEmpty());
        // feh keeps the command that brings it back at the next login.
        QVERIFY(QString::fromUtf8(desktoptest::readAll(m_dir.filePath("home/.fehbg")))
                    .contains(picture));
    }

    void pictureFehCannotLoadIsReported()
    {
        const QString before = rootPixmap();
        const QString broken = m_dir.filePath("broken.bmp");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const auto result
            = wallpaper::createDesktopWallpaper()->setWallpaper(broken, wallpaper::Fit::Stretch);
        QVERIFY(!result.ok);
        QVERIFY2(result.detail.startsWith("「feh」が失敗しました（終了コード "),
                 qPrintable(result.detail));
        QCOMPARE(rootPixmap(), before);
    }
};

QTEST_GUILESS_MAIN(TestDesktopX11)
#include "tst_desktop_x11.moc"
