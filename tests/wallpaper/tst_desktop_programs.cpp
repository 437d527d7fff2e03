// The desktops driven by command-line tools (sway, LXQt, LXDE, bare X11), through recording
// stand-ins on PATH; and the runner they share.
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/program_runner.h"

#include "desktop_test_support.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using desktoptest::ScopedEnv;

namespace {

// Wraps text in single quotes for /bin/sh, turning each single quote inside into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
QString shellQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// How a stub behaves after recording its arguments: its exit code, its text for standard output
// and for standard error, and how many seconds it sleeps before ending.
struct Stub
{
    int exitCode = 0;
    QString output;
    QString error;
    int sleepSeconds = 0;
};

// A program named name in dir that writes its arguments, each ended by a NUL byte, to
// dir/name.args and then behaves as told.
void writeStub(const QString &dir, const QString &name, const Stub &stub = {})
{
    // The redirect covers the whole loop, so the .args file is created even with no arguments and
    // is rewritten on every run, keeping only the last call's arguments. NUL endings let arguments
    // holding spaces or line breaks come back whole.
    QString script = QStringLiteral("#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\000' \"$a\"; done > %1\n")
                         .arg(shellQuoted(dir + u'/' + name + ".args"));
    // The output is printed with '%s' and no newline, so the runner sees exactly the given text;
    // the error text gets a trailing newline on standard error.
    if (!stub.output.isEmpty())
        script += QStringLiteral("printf '%s' %1\n").arg(shellQuoted(stub.output));
    if (!stub.error.isEmpty())
        script += QStringLiteral("printf '%s\\n' %1 >&2\n").arg(shellQuoted(stub.error));
    // exec makes sleep take over the stub's own process, so stopping that process ends the wait
    // itself. The exit line after it is then never reached.
    if (stub.sleepSeconds > 0)
        script += QStringLiteral("exec /bin/sleep %1\n").arg(stub.sleepSeconds);
    script += QStringLiteral("exit %1\n").arg(stub.exitCode);
    QFile file(dir + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    // Owner execute permission is what lets the stub be found and run from PATH.
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
}

// The arguments the stub got, or nothing when it did not run.
std::optional<QStringList> argumentsOf(const QString &dir, const QString &name)
{
    // A missing file means the stub never ran, and it gives nullopt for the tests to compare
    // against.
    QFile file(dir + u'/' + name + ".args");
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList arguments;
    // Each argument ends in a NUL, so splitting leaves one empty piece after the last NUL, which
    // the loop skips. The bytes a b, NUL, *, NUL split into "a b", "*" and "", giving two
    // arguments; an empty file gives an empty list rather than nullopt.
    const QList<QByteArray> parts = file.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        arguments << QString::fromUtf8(parts[i]);
    return arguments;
}

} // namespace

class TestDesktopPrograms : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pictures;
    // m_pictures lasts the whole test case and holds the pictures; the stub folder and the
    // environment are recreated for each test.
    QString m_picture;
    std::unique_ptr<QTemporaryDir> m_stubs;
    std::unique_ptr<ScopedEnv> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        // Characters a shell would act on: had any program been run through one, the
        // recorded arguments would differ. ("$" is one more, which sway refuses: see below.)
        m_picture = m_pictures.filePath("my pictures/it's `id` *; 5月 (1).bmp");
        QVERIFY(desktoptest::writeImage(m_picture));
    }

    void init()
    {
        // A fresh stub folder for each test, so no .args file left by an earlier test can pass for
        // a run of this one.
        m_stubs = std::make_unique<QTemporaryDir>();
        m_env = std::make_unique<ScopedEnv>();
        m_env->set("PATH", m_stubs->path()); // only the stand-ins can run
        // DISPLAY is set so that the X11 backend's display check passes; the stubs never contact a
        // server.
        m_env->set("DISPLAY", QStringLiteral(":93"));
    }
    void cleanup()
    {
        // The environment is dropped before the folder its PATH points to is removed.
        m_env.reset();
        m_stubs.reset();
    }

    // Keep gives each program its own default mode: fill for sway, zoom for xwallpaper, --bg-fill
    // for feh, and no mode argument for pcmanfm and pcmanfm-qt. Fill maps to crop for pcmanfm-qt
    // and fill for sway.
    void commandLines_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("program");
        QTest::addColumn<wallpaper::Fit>("fit");
        QTest::addColumn<QStringList>("arguments"); // %1: the picture, %2: its sway quoting
        QTest::newRow("sway, stretched")
            << "sway"
            << "swaymsg" << wallpaper::Fit::Stretch
            << QStringList {"-r", "output", "*", "bg", "%2", "stretch"};
        QTest::newRow("sway, its usual fill")
            << "sway"
            << "swaymsg" << wallpaper::Fit::Keep
            << QStringList {"-r", "output", "*", "bg", "%2", "fill"};
        QTest::newRow("lxqt, stretched")
            << "lxqt"
            << "pcmanfm-qt" << wallpaper::Fit::Stretch
            << QStringList {"--set-wallpaper", "%1", "--wallpaper-mode", "stretch"};
        QTest::newRow("lxqt, the user's mode")
            << "lxqt"
            << "pcmanfm-qt" << wallpaper::Fit::Keep << QStringList {"--set-wallpaper", "%1"};
        QTest::newRow("lxqt, a file of the screen's size")
            << "lxqt"
            << "pcmanfm-qt" << wallpaper::Fit::Fill
            << QStringList {"--set-wallpaper", "%1", "--wallpaper-mode", "crop"};
        QTest::newRow("sway, a file of the screen's size")
            << "sway"
            << "swaymsg" << wallpaper::Fit::Fill
            << QStringList {"-r", "output", "*", "bg", "%2", "fill"};
        QTest::newRow("lxde, stretched")
            << "lxde"
            << "pcmanfm" << wallpaper::Fit::Stretch
            << QStringList {"--set-wallpaper", "%1", "--wallpaper-mode", "stretch"};
        QTest::newRow("lxde, the user's mode")
            << "lxde"
            << "pcmanfm" << wallpaper::Fit::Keep << QStringList {"--set-wallpaper", "%1"};
        QTest::newRow("x11 with feh, stretched")
            << "x11"
            << "feh" << wallpaper::Fit::Stretch << QStringList {"--bg-scale", "%1"};
        QTest::newRow("x11 with feh, filled")
            << "x11"
            << "feh" << wallpaper::Fit::Keep << QStringList {"--bg-fill", "%1"};
        QTest::newRow("x11 with xwallpaper, stretched")
            << "x11"
            << "xwallpaper" << wallpaper::Fit::Stretch << QStringList {"--stretch", "%1"};
        QTest::newRow("x11 with xwallpaper, zoomed")
            << "x11"
            << "xwallpaper" << wallpaper::Fit::Keep << QStringList {"--zoom", "%1"};
    }
    void commandLines()
    {
        QFETCH(QString, backend);
        QFETCH(QString, program);
        QFETCH(wallpaper::Fit, fit);
        QFETCH(QStringList, arguments);
        // Only this one program exists on PATH, so the x11 rows show which setter runs when it
        // alone is present.
        writeStub(m_stubs->path(), program);
        const auto result
            = wallpaper::desktop::backendByName(backend)->setWallpaper(m_picture, fit);
        QVERIFY2(result.ok, qPrintable(result.detail));
        for (QString &argument : arguments) {
            // %2 is filled with the same swayPathArgument result the backend is expected to use,
            // so the test checks where the argument goes, not sway's quoting rules.
            argument = argument.replace("%1", m_picture)
                           .replace("%2", wallpaper::desktop::swayPathArgument(m_picture));
        }
        // Comparing optionals lets a stub that never ran show up as nullopt rather than as an
        // empty list.
        QCOMPARE(argumentsOf(m_stubs->path(), program), std::optional(arguments));
    }

    // Files of the screens' own sizes are filled, each screen with its own where the program
    // can name screens (sway's outputs, xwallpaper's outputs, feh's heads in order).
    void screenFiles_data()
    {
        // sway gets every output in one call, with its commands joined by a lone ; argument.
        // xwallpaper names each output before its file, and feh takes the files in screen order
        // only.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // %1, %2: the files; %3, %4: sway's quoting
        QTest::newRow("sway") << "sway"
                              << "swaymsg"
                              << QStringList {"-r", "output", "DP-1",   "bg", "%3", "fill",
                                              ";",  "output", "HDMI-1", "bg", "%4", "fill"};
        QTest::newRow("x11 with feh") << "x11"
                                      << "feh" << QStringList {"--bg-fill", "%1", "%2"};
        QTest::newRow("x11 with xwallpaper")
            << "x11"
            << "xwallpaper" << QStringList {"--output", "DP-1",   "--zoom", "%1",
                                            "--output", "HDMI-1", "--zoom", "%2"};
    }
    void screenFiles()
    {
        QFETCH(QString, backend);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        writeStub(m_stubs->path(), program);
        const QString second = m_pictures.filePath("kabe-2.bmp");
        QVERIFY(desktoptest::writeImage(second));
        const auto desktop = wallpaper::desktop::backendByName(backend);
        // Each entry is a file, an output name and that screen's size; the last field is left
        // empty.
        const auto result
            = desktop->setScreenWallpapers({{m_picture, "DP-1", QSize(1920, 1080), {}},
                                            {second, "HDMI-1", QSize(2560, 1440), {}}});
        QVERIFY2(result.ok, qPrintable(result.detail));
        for (QString &argument : arguments) {
            argument = argument.replace("%1", m_picture)
                           .replace("%2", second)
                           .replace("%3", wallpaper::desktop::swayPathArgument(m_picture))
                           .replace("%4", wallpaper::desktop::swayPathArgument(second));
        }
        QCOMPARE(argumentsOf(m_stubs->path(), program), std::optional(arguments));
    }

    // A desktop with one picture for all screens gets the largest screen's file.
    void oneFileForAllScreens()
    {
        writeStub(m_stubs->path(), "pcmanfm-qt");
        const QString second = m_pictures.filePath("kabe-2.bmp");
        QVERIFY(desktoptest::writeImage(second));
        const auto desktop = wallpaper::desktop::backendByName("lxqt");
        // The second screen, at 2560x1440, is larger than 1920x1080, so its file is chosen and set
        // in crop mode as a screen-sized file.
        const auto result
            = desktop->setScreenWallpapers({{m_picture, "DP-1", QSize(1920, 1080), {}},
                                            {second, "HDMI-1", QSize(2560, 1440), {}}});
        QVERIFY2(result.ok, qPrintable(result.detail));
        QCOMPARE(
            argumentsOf(m_stubs->path(), "pcmanfm-qt"),
            std::optional(QStringList {"--set-wallpaper", second, "--wallpaper-mode", "crop"}));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("detail");
        // The detail ends with the reason taken from sway's answer. The next row has no such
        // answer, so it gets the exit-code form followed by standard error.
        QTest::newRow("sway says why")
            << "sway"
            << "swaymsg" << 2
            << R"([{"success": false, "parse_error": false, "error": "Unknown output"}])"
            << "Error: Unknown output"
            << "swayが壁紙を受け付けませんでした: Unknown output";
        QTest::newRow("sway not reachable")
            << "sway"
            << "swaymsg" << 1 << ""
            << "Unable to retrieve socket path"
            << "「swaymsg」が失敗しました（終了コード 1）: Unable to retrieve socket path";
        QTest::newRow("pcmanfm-qt fails") << "lxqt"
                                          << "pcmanfm-qt" << 1 << ""
                                          << ""
                                          << "「pcmanfm-qt」が失敗しました（終了コード 1）";
        // An empty program means no stub is written, so the program is absent from PATH and the
        // detail names the package to install. For gsettings this sits inside the message about
        // reading the schema, and for x11 it names feh.
        QTest::newRow("pcmanfm missing") << "lxde"
                                         << "" << 0 << ""
                                         << ""
                                         << "プログラム「pcmanfm」が見つかりません。パッケージ "
                                            "pcmanfm をインストールしてください";
        QTest::newRow("gsettings missing")
            << "gnome"
            << "" << 0 << ""
            << ""
            << "デスクトップの設定 org.gnome.desktop.background を読めません（プログラム"
               "「gsettings」が見つかりません。パッケージ libglib2.0-bin をインストールして"
               "ください）。";
        QTest::newRow("feh cannot load it")
            << "x11"
            << "feh" << 2 << ""
            << "feh ERROR: Unable to load image"
            << "「feh」が失敗しました（終了コード 2）: feh ERROR: Unable to load image";
        QTest::newRow("no root window setter")
            << "x11"
            << "" << 0 << ""
            << ""
            << "プログラム「feh」が見つかりません。パッケージ feh をインストールしてください";
    }
    void failures()
    {
        QFETCH(QString, backend);
        QFETCH(QString, program);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QFETCH(QString, detail);
        // Stub is filled in field order: exit code, output, error, and no sleep.
        if (!program.isEmpty())
            writeStub(m_stubs->path(), program, {exitCode, output, error, 0});
        const auto result = wallpaper::desktop::backendByName(backend)->setWallpaper(
            m_picture, wallpaper::Fit::Stretch);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail, detail);
    }

    // sway would put its own variables into "$mod" and make a line break a ";": such paths
    // are refused with a reason, and sway is never asked.
    void swayRefusesPathsItWouldRewrite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("variable") << "$mod.bmp";
        QTest::newRow("line break") << "two\nlines.bmp";
    }
    void swayRefusesPathsItWouldRewrite()
    {
        QFETCH(QString, name);
        const QString picture = m_pictures.filePath(name);
        QVERIFY(desktoptest::writeImage(picture));
        // The stub is present, so its absent .args file shows the refusal came before any call;
        // both rows' reasons must mention $.
        writeStub(m_stubs->path(), "swaymsg");
        const auto result = wallpaper::desktop::backendByName("sway")->setWallpaper(
            picture, wallpaper::Fit::Keep);
        QVERIFY(!result.ok);
        QVERIFY(result.detail.contains(u"$"));
        QCOMPARE(argumentsOf(m_stubs->path(), "swaymsg"), std::nullopt);
    }

    void x11TriesXwallpaperWhenFehFails()
    {
        // feh fails with exit code 2, yet the result must be a success because xwallpaper is then
        // tried with the same picture and fit.
        writeStub(m_stubs->path(), "feh", {2, {}, "feh ERROR: no", 0});
        writeStub(m_stubs->path(), "xwallpaper");
        const auto result = wallpaper::desktop::makeX11Wallpaper()->setWallpaper(
            m_picture, wallpaper::Fit::Stretch);
        QVERIFY2(result.ok, qPrintable(result.detail));
        // feh must have run first, so xwallpaper serves as a fallback rather than as the only
        // setter tried.
        QVERIFY(argumentsOf(m_stubs->path(), "feh"));
        QCOMPARE(argumentsOf(m_stubs->path(), "xwallpaper"),
                 std::optional(QStringList {"--stretch", m_picture}));
    }

    void x11NeedsADisplay()
    {
        writeStub(m_stubs->path(), "feh");
        // Emptied only in the per-test environment; init sets it again for the next test.
        m_env->set("DISPLAY", {});
        // A setter on PATH is not enough: with DISPLAY empty, no X11 setter counts as available,
        // and feh never runs.
        QVERIFY(!wallpaper::desktop::x11SetterAvailable());
        const auto result = wallpaper::desktop::makeX11Wallpaper()->setWallpaper(
            m_picture, wallpaper::Fit::Stretch);
        QVERIFY(!result.ok);
        QCOMPARE(result.detail,
                 QStringLiteral("Xのディスプレイがありません（DISPLAY が空です）。"));
        QVERIFY(!argumentsOf(m_stubs->path(), "feh"));
    }

    void runnerStopsAProgramThatHangs()
    {
        // The stub sleeps 30 seconds while the runner allows only 300 ms.
        writeStub(m_stubs->path(), "hang", {0, {}, {}, 30});
        QElapsedTimer timer;
        timer.start();
        const auto result = wallpaper::desktop::runProgram("hang", {}, 300);
        // The 5 second bound leaves room for a slow machine while still showing the program was
        // stopped long before its sleep ended.
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!result.ok);
        // The failure gives the limit in seconds, so 300 ms is reported as 0.3.
        QCOMPARE(result.failure, QStringLiteral("「hang」が0.3秒たっても終わりませんでした"));
    }

    void runnerHandsBackTheOutput()
    {
        writeStub(m_stubs->path(), "talk", {0, "line one\nline two", "a warning", 0});
        // No timeout is passed, so the runner's default applies. The arguments a b and * must come
        // back as two arguments, neither split nor expanded.
        const auto result = wallpaper::desktop::runProgram("talk", {"a b", "*"});
        QVERIFY(result.ok);
        QVERIFY(result.failure.isEmpty());
        // Only standard output is handed back. The text on standard error neither appears here nor
        // counts as a failure when the exit code is 0.
        QCOMPARE(result.output, QByteArray("line one\nline two"));
        QCOMPARE(argumentsOf(m_stubs->path(), "talk"), std::optional(QStringList {"a b", "*"}));
    }
};

QTEST_GUILESS_MAIN(TestDesktopPrograms)
#include "tst_desktop_programs.moc"
