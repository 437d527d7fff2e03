// The real program run from a script, with no display at all: exit status, the file it writes
// and the line it says; its pictures against the window's own wallpaper commands; the desktop
// through a recording swaymsg.
#include "support/app_fixture.h"
#include "support/canned_http.h"
#include "support/day_cells.h"
#include "support/image_checks.h"

#include "../e2e/program.h"
#include "core/appearance/palette.h"
#include "core/calendar/picture_set.h"
#include "support/photo_fixtures.h"
#include "ui/wallpaper/capture_pause.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/window_stage.h"

#include <QApplication>
#include <QImageReader>
#include <QStandardPaths>
#include <QtEndian>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// December 2026 stored at the bottom right of 1024 x 768 in bold, with a centred calendar in
// other colours for December: a month unlike the defaults in every way the picture shows.
const QByteArray Settings
    = fixture::settingsFile(3, 1, "[POS]\n12=2\n[COLOR]\nH12=5\nD12=3\nQ12=14\n[CG]\n12=4\n");
const QDate Today(2026, 12, 10);

struct Run
{
    int status = -1;
    QByteArray out, err;
};

// The window's stage without a window system: the window at the corner at the mode's size.
class CornerStage : public wallpaper::WindowStage
{
public:
    void keepOnTop(QWidget &w, const QSize &size) override
    {
        w.move(0, 0);
        w.resize(size);
        w.show();
    }
    void releaseTop(QWidget &) override { }
    void inputMethodOff(QWidget &) override { }
};

class AcceptingDesktop : public wallpaper::DesktopWallpaper
{
public:
    QString name() const override { return u"accepting"_s; }
    wallpaper::SetResult setWallpaper(const QString &, wallpaper::Fit) override
    {
        return {true, {}};
    }
};

// The window's wallpaper commands run without a window system while this lives: the stage at
// the corner, no pause, a desktop that takes every file; the file dialog's answer is the test's.
struct WindowCommands
{
    WindowCommands()
    {
        wallpaper::setWindowStage(std::make_unique<CornerStage>());
        wallpaper::setCapturePause([] { QApplication::processEvents(); });
        wallpaper::setDesktopWallpaper(std::make_unique<AcceptingDesktop>());
    }
    ~WindowCommands()
    {
        wallpaper::setWindowStage(nullptr);
        wallpaper::setCapturePause({});
        wallpaper::setDesktopWallpaper(nullptr);
        filedialog::setRunner({});
    }
    WindowCommands(const WindowCommands &) = delete;
    WindowCommands &operator=(const WindowCommands &) = delete;
};

// What the bytes of a file are, as far as these tests care.
QByteArray kindOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    const QByteArray head = f.read(30);
    if (head.startsWith("BM") && head.size() >= 30)
        return "bmp" + QByteArray::number(qFromLittleEndian<quint16>(head.constData() + 28));
    if (head.startsWith("\x89PNG"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    return "other";
}

QImage pixels(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The file or folder named by exactly these bytes.
std::filesystem::path exactly(const QByteArray &bytes)
{
    return std::filesystem::path(bytes.toStdString());
}

// The names in a folder as the system spells them.
std::set<std::string> namesIn(const QByteArray &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(exactly(folder)))
        names.insert(entry.path().filename().native());
    return names;
}

QImage pixelsOf(const QByteArray &bytesPath)
{
    std::ifstream in(exactly(bytesPath), std::ios::binary);
    const std::string bytes {std::istreambuf_iterator<char>(in), {}};
    return QImage::fromData(QByteArray::fromStdString(bytes)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<e2e::Program> program;

    QString path(const QString &name) const { return home.filePath(name); }
    QString kabe() const { return path(u".local/share/Sorano/kabe.bmp"_s); }

    QByteArray homeBytes() const { return QFile::encodeName(home.path()); }

    // Runs the copied program with arguments and no display, as cron or a user timer would.
    Run run(const QStringList &arguments, const QMap<QString, QString> &extra = {})
    {
        QProcess p;
        p.setProcessEnvironment(environment(extra));
        // Relative file names are the script's working folder's.
        p.setWorkingDirectory(home.path());
        p.start(program->binary(), arguments);
        return finished(p);
    }

    // run() with arguments and a working folder under home given as bytes, which need not be
    // UTF-8: a shell passes them on as they are, where QProcess would write U+FFFD's bytes.
    Run runBytes(const QByteArrayList &arguments, const QByteArray &folder,
                 const QMap<QString, QString> &extra = {})
    {
        // printf's %b makes the byte of "\0ooo" again.
        const auto escaped = [](const QByteArray &bytes) {
            QString text;
            for (const char c : bytes) {
                if (uchar(c) < 0x80 && c != '\\')
                    text += QLatin1Char(c);
                else
                    text += u"\\0"_s + QString::number(uchar(c), 8);
            }
            return text;
        };
        // Each argument after the program's path goes through printf and back onto the list.
        const QString script = uR"sh(cd "$(printf '%b' "$1")" && p=$2 && shift 2 && n=$# &&
while [ "$n" -gt 0 ]; do set -- "$@" "$(printf '%b' "$1")"; shift; n=$((n - 1)); done &&
exec "$p" "$@")sh"_s;
        QStringList shell {u"-c"_s, script, u"sh"_s, escaped(homeBytes() + '/' + folder),
                           program->binary()};
        for (const QByteArray &a : arguments)
            shell << escaped(a);
        QProcess p;
        p.setProcessEnvironment(environment(extra));
        p.start(u"/bin/sh"_s, shell);
        return finished(p);
    }

    QProcessEnvironment environment(const QMap<QString, QString> &extra) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION"})
            env.remove(QString::fromLatin1(name));
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_RUNTIME_DIR"_s, program->runtimeDir());
        env.insert(u"XDG_CONFIG_HOME"_s, path(u".config"_s));
        env.insert(u"XDG_DATA_HOME"_s, path(u".local/share"_s));
        env.insert(u"SORANO_TODAY"_s, Today.toString(Qt::ISODate));
        env.insert(u"SORANO_WALLPAPER_BACKEND"_s, u"null"_s);
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    static Run finished(QProcess &p)
    {
        Run r;
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // A recording swaymsg in its own folder; answer is what it prints, status how it exits.
    QMap<QString, QString> swayStandIn(const QByteArray &answer, int status)
    {
        const QString bin = path(u"bin"_s);
        QDir().mkpath(bin);
        QFile::remove(bin + u"/swaymsg.args"_s);
        QFile stub(bin + u"/swaymsg"_s);
        if (!stub.open(QIODevice::WriteOnly))
            return {};
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/swaymsg.args\"\necho '"
                   + answer + "'\nexit " + QByteArray::number(status) + "\n");
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return {{u"PATH"_s, bin + u":"_s + qEnvironmentVariable("PATH")},
                {u"SORANO_WALLPAPER_BACKEND"_s, u"sway"_s}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // The paintings this process makes in the window's way are cached here, not per user.
        qputenv("XDG_CACHE_HOME", path(u".cache-test"_s).toUtf8());
        program = std::make_unique<e2e::Program>(home.path());
        program->writeSettings(Settings);
        QVERIFY(QFile::exists(program->binary()));
    }
    // QTemporaryDir lists in UTF-8 alone and would leave the names not in UTF-8 behind.
    void cleanupTestCase() { std::filesystem::remove_all(exactly(homeBytes())); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("file"); // written, relative to home; empty: none
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("stderrStart"); // empty: nothing on stderr

        const QSize none;
        QTest::newRow("bmp at the stored size")
            << QStringList {u"--wallpaper"_s, u"a.bmp"_s} << 0 << u"a.bmp"_s << "bmp24"_ba
            << QSize(1024, 768) << ""_ba;
        QTest::newRow("png at 800x600, another month")
            << QStringList {u"--wallpaper"_s, u"b.png"_s,   u"--size"_s,
                            u"800x600"_s,     u"--month"_s, u"2027-02"_s}
            << 0 << u"b.png"_s << "png"_ba << QSize(800, 600) << ""_ba;
        QTest::newRow("jpg, --wallpaper=FILE, upper-case X")
            << QStringList {u"--wallpaper=c.JPG"_s, u"--size"_s, u"1024X768"_s} << 0 << u"c.JPG"_s
            << "jpeg"_ba << QSize(1024, 768) << ""_ba;
        QTest::newRow("no file: kabe.bmp in the data folder")
            << QStringList {u"--quiet"_s, u"--wallpaper"_s} << 0
            << u".local/share/Sorano/kabe.bmp"_s << "bmp24"_ba << QSize(1024, 768) << ""_ba;
        QTest::newRow("picture alone at 800x600")
            << QStringList {u"--wallpaper"_s, u"d.bmp"_s, u"--no-calendar"_s, u"--size"_s,
                            u"800x600"_s}
            << 0 << u"d.bmp"_s << "bmp24"_ba << QSize(800, 600) << ""_ba;
        QTest::newRow("unknown option")
            << QStringList {u"--wallpaper"_s, u"--colour"_s} << 2 << QString() << ""_ba << none
            << "sorano: Unknown option 'colour'.\nTry 'sorano --help' for more information.\n"_ba;
        QTest::newRow("nothing asked") << QStringList {u"e.bmp"_s} << 2 << QString() << ""_ba
                                       << none << "sorano: nothing to do"_ba;
        QTest::newRow("bad month")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--month"_s, u"2026-13"_s} << 2
            << QString() << ""_ba << none << "sorano: bad month '2026-13': give it as YYYY-MM"_ba;
        QTest::newRow("month without a dash")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--month"_s, u"202612"_s} << 2
            << QString() << ""_ba << none << "sorano: bad month '202612'"_ba;
        QTest::newRow("unknown size")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--size"_s, u"big"_s} << 2 << QString()
            << ""_ba << none << "sorano: unknown size 'big': use 800x600"_ba;
        QTest::newRow("size too small")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--size"_s, u"639x480"_s} << 2
            << QString() << ""_ba << none << "sorano: size 639x480 is out of range"_ba;
        QTest::newRow("size too large")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--size"_s, u"16385x900"_s} << 2
            << QString() << ""_ba << none << "sorano: size 16385x900 is out of range"_ba;
        QTest::newRow("screen size without a display")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"--size"_s, u"screen"_s} << 1
            << QString() << ""_ba << none << "sorano: --size screen needs the desktop's screens"_ba;
        QTest::newRow("any size in range")
            << QStringList {u"--wallpaper"_s, u"h.png"_s, u"--size"_s, u"1280x720"_s} << 0
            << u"h.png"_s << "png"_ba << QSize(1280, 720) << ""_ba;
        QTest::newRow("format not written")
            << QStringList {u"--wallpaper"_s, u"e.gif"_s} << 2 << QString() << ""_ba << none
            << "sorano: cannot write 'e.gif': the file name must end in .bmp, .png or .jpg"_ba;
        QTest::newRow("two files")
            << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"f.bmp"_s} << 2 << QString() << ""_ba
            << none << "sorano: one wallpaper file only"_ba;
        QTest::newRow("calendar and not")
            << QStringList {u"--wallpaper"_s, u"--calendar"_s, u"--no-calendar"_s} << 2 << QString()
            << ""_ba << none << "sorano: --calendar and --no-calendar exclude"_ba;
        QTest::newRow("folder that does not exist")
            << QStringList {u"--wallpaper"_s, u"no/such/folder/e.bmp"_s} << 1 << QString() << ""_ba
            << none << "sorano: cannot write "_ba;
        QTest::newRow("no desktop for --set")
            << QStringList {u"--wallpaper"_s, u"g.bmp"_s, u"--set"_s} << 1 << u"g.bmp"_s
            << "bmp24"_ba << QSize(1024, 768) << "sorano: no desktop found to set the wallpaper"_ba;
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, file);
        QFETCH(QByteArray, kind);
        QFETCH(QSize, size);
        QFETCH(QByteArray, stderrStart);

        QFile::remove(kabe());
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        if (stderrStart.isEmpty())
            QCOMPARE(r.err, QByteArray());
        else
            QVERIFY2(r.err.startsWith(stderrStart), r.err.constData());
        // One line per failure; a wrong command line adds the usual pointer to the help, never the
        // help itself.
        if (status == 1)
            QCOMPARE(r.err.count('\n'), 1);
        if (status == 2) {
            QCOMPARE(r.err.count('\n'), 2);
            QVERIFY2(r.err.endsWith("\nTry 'sorano --help' for more information.\n"),
                     r.err.constData());
        }
        if (file.isEmpty()) {
            QCOMPARE(QDir(home.path()).entryList({u"e.*"_s}), QStringList());
            return;
        }
        QCOMPARE(kindOf(path(file)), kind);
        QCOMPARE(QImageReader(path(file)).size(), size);
        if (!arguments.contains(u"--quiet"_s))
            QVERIFY2(r.out.startsWith("Wrote " + path(file).toUtf8() + " ("), r.out.constData());
        else
            QCOMPARE(r.out, QByteArray());
    }

    // The window's wallpaper commands and the command line make the same pixels, at each fixed
    // size and at the stored one, from the same settings and month.
    void sameAsTheWindow_data()
    {
        QTest::addColumn<int>("mode"); // 0: the stored size, through the wallpaper setter
        QTest::newRow("800x600") << 2;
        QTest::newRow("1024x768") << 3;
        QTest::newRow("stored size") << 0;
    }

    void sameAsTheWindow()
    {
        QFETCH(int, mode);
        QStringList arguments {u"--wallpaper"_s, path(u"cli.bmp"_s), u"--quiet"_s};
        if (mode != 0)
            arguments << u"--size"_s << (mode == 2 ? u"800x600"_s : u"1024x768"_s);
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);

        QString windowFile;
        {
            fixture::App app(Today, Settings);
            const WindowCommands commands;
            if (mode != 0) {
                windowFile = path(u"window.bmp"_s);
                filedialog::setRunner(
                    [&](const filedialog::Request &) { return QStringList {windowFile}; });
                app.pop.m051_Click(mode);
            } else {
                windowFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                 .filePath(u"kabe.bmp"_s);
                app.pop.m061_Click(1);
            }
        }
        const QImage window = pixels(windowFile), cli = pixels(path(u"cli.bmp"_s));
        QCOMPARE(cli.size(), mode == 2 ? QSize(800, 600) : QSize(1024, 768));
        QCOMPARE(kindOf(path(u"cli.bmp"_s)), "bmp24"_ba);
        QCOMPARE(cli, window);
    }

    // A month with a photo of its own: the command line shows the photo wherever the window
    // does, at each fixed size, with the calendar (the generator's capture) and without it (the
    // wallpaper setter's picture alone). The command line is run with the stored size 1024 x 768,
    // so 800 x 600 is a size other than the stored one.
    void photoMonthSameAsTheWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("800x600 with calendar") << 2 << true;
        QTest::newRow("1024x768 with calendar") << 3 << true;
        QTest::newRow("800x600 picture alone") << 2 << false;
        QTest::newRow("1024x768 picture alone") << 3 << false;
    }

    void photoMonthSameAsTheWindow()
    {
        QFETCH(int, mode);
        QFETCH(bool, calendar);
        const QString photo = path(u"december.png"_s);
        QVERIFY(photos::writeSquare(photo, QSize(1600, 1000), 500));
        const QByteArray extra = "[POS]\n12=2\n[COLOR]\nH12=5\nD12=3\nQ12=14\n[CG]\n12=4\n"
                                 "[OPTION]\nPhoto12="
            + photo.toUtf8() + "\n";
        program->writeSettings(fixture::settingsFile(3, 1, extra));
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });

        QStringList arguments {u"--wallpaper"_s, path(u"cli.bmp"_s),
                               u"--month"_s,     u"2026-12"_s,
                               u"--size"_s,      mode == 2 ? u"800x600"_s : u"1024x768"_s};
        if (!calendar)
            arguments << u"--no-calendar"_s;
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());

        QString windowFile;
        {
            // The window with the same settings at the size asked for: "ｶﾚﾝﾀﾞｰ無し" writes the
            // picture of the size on show.
            fixture::App app(Today, fixture::settingsFile(mode, 1, extra));
            const WindowCommands commands;
            QVERIFY(app.messages.shown.isEmpty());
            if (calendar) {
                windowFile = path(u"window.bmp"_s);
                filedialog::setRunner(
                    [&](const filedialog::Request &) { return QStringList {windowFile}; });
                app.pop.m051_Click(mode);
            } else {
                windowFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                 .filePath(u"kabe.bmp"_s);
                QFile::remove(windowFile);
                app.pop.m061_Click(2);
            }
        }
        const QImage window = pixels(windowFile), cli = pixels(path(u"cli.bmp"_s));
        QCOMPARE(cli.size(), mode == 2 ? QSize(800, 600) : QSize(1024, 768));
        QCOMPARE(cli, window);
        // The photo shows, not the built-in picture: its red square lies in the middle.
        if (!calendar)
            QVERIFY(photos::near(cli.pixelColor(cli.width() / 2, cli.height() / 2), photos::Red));
    }

    // A month's photo that cannot be shown: the built-in picture instead, as in the window; the
    // file is made and set, status 0, and one line names the photo and why, also when quiet, so
    // that the daily renewal goes on and its log asks the user to act.
    void photoThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("photo"); // relative to home
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("missing") << u"gone.jpg"_s << "is not found"_ba;
        QTest::newRow("not a picture") << u"notes.jpg"_s << "is not a picture Sorano can read"_ba;
        QTest::newRow("a folder") << u"folder.jpg"_s << "cannot be read"_ba;
    }
    void photoThatCannotBeShown()
    {
        QFETCH(QString, photo);
        QFETCH(QByteArray, why);
        QFile notes(path(u"notes.jpg"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("shopping: milk, eggs\n");
        notes.close();
        QDir().mkpath(path(u"folder.jpg"_s));
        program->writeSettings(Settings + "[OPTION]\nPhoto12=" + path(photo).toUtf8() + "\n");
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });

        const Run r = run({u"--wallpaper"_s, path(u"renewed.bmp"_s), u"--set"_s, u"--quiet"_s},
                          swayStandIn("[{\"success\": true}]", 0));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("sorano: the month's photo " + path(photo).toUtf8() + " " + why
                                  + "; the built-in picture is used instead"),
                 r.err.constData());
        QFile args(path(u"bin/swaymsg.args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QVERIFY(args.readAll().contains(path(u"renewed.bmp"_s).toUtf8()));

        // The same wallpaper as without a photo.
        program->writeSettings(Settings);
        QCOMPARE(run({u"--wallpaper"_s, path(u"plain.bmp"_s), u"--quiet"_s}).status, 0);
        QCOMPARE(pixels(path(u"renewed.bmp"_s)), pixels(path(u"plain.bmp"_s)));
    }

    // A run that goes well says nothing on stderr, even when a library has notes of its own: a
    // cut-short JPEG as the month's photo decodes with libjpeg's warning about its missing end.
    void libraryNotesStayOffStderr()
    {
        const QString whole = path(u"whole.jpg"_s), cut = path(u"cut.jpg"_s);
        QVERIFY(photos::writeSquare(whole, QSize(1600, 1200), 600, "JPEG"));
        QFile in(whole), out(cut);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        const QByteArray bytes = in.readAll();
        out.write(bytes.left(bytes.size() * 2 / 3));
        out.close();
        program->writeSettings(Settings + "[OPTION]\nPhoto12=" + cut.toUtf8() + "\n");
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });
        const Run r = run({u"--wallpaper"_s, path(u"noted.png"_s)});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY(r.out.startsWith("Wrote "));
    }

    // A file name that is not UTF-8 (a folder named in Shift_JIS, a name typed in Latin-1) is
    // written under exactly the bytes given, and nothing under Qt's spelling with U+FFFD; the
    // line that says so shows U+FFFD for the odd byte.
    void outputNamedInOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("folder"); // the working folder, under home, made first
        QTest::addColumn<QByteArrayList>("arguments"); // "HOME/" stands for home
        QTest::addColumn<QByteArray>("written"); // under home
        QTest::addColumn<QByteArray>("shown"); // as the line names it, under home; empty: quiet
        const QByteArray odd = "\xEF\xBF\xBD"; // U+FFFD
        QTest::newRow("name") << QByteArray() << QByteArrayList {"--wallpaper", "HOME/caf\xE9.png"}
                              << "caf\xE9.png"_ba
                              << "caf" + odd + ".png";
        QTest::newRow("folder, the name in UTF-8")
            << "\x8E\xCA\x90\x5E"_ba
            << QByteArrayList {"--wallpaper", "HOME/\x8E\xCA\x90\x5E/壁紙.bmp", "--quiet"}
            << "\x8E\xCA\x90\x5E/壁紙.bmp"_ba << QByteArray();
        QTest::newRow("relative, in a folder so named")
            << "\xE9t\xE9"_ba << QByteArrayList {"--wallpaper=\xE3\x81.jpg"}
            << "\xE9t\xE9/\xE3\x81.jpg"_ba << odd + "t" + odd + "/" + odd + odd + ".jpg";
    }
    void outputNamedInOtherBytes()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, shown);
        const QByteArray where = homeBytes() + '/' + written;
        const QByteArray parent = where.left(where.lastIndexOf('/'));
        std::filesystem::create_directories(exactly(homeBytes() + '/' + folder));
        std::set<std::string> names = namesIn(parent);
        for (QByteArray &a : arguments)
            a.replace("HOME/", homeBytes() + '/');

        const Run r = runBytes(arguments, folder);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        if (!shown.isEmpty())
            QCOMPARE(r.out.left(r.out.indexOf(" (")), "Wrote " + homeBytes() + '/' + shown);
        // One file more in its folder, under exactly its bytes.
        names.insert(exactly(where).filename().native());
        QVERIFY(namesIn(parent) == names);
        QCOMPARE(pixelsOf(where).size(), QSize(1024, 768));
    }

    // A month's photo whose path is not UTF-8 is found and shown, not the built-in picture.
    void photoNamedInOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("photo"); // under home
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("Shift_JIS folder and name") << "\x8E\xCA\x90\x5E/12\x8C\x8E.png"_ba
                                                   << "PNG"_ba;
        QTest::newRow("Latin-1 name, JPEG") << "caf\xE9.jpg"_ba
                                            << "JPEG"_ba;
    }
    void photoNamedInOtherBytes()
    {
        QFETCH(QByteArray, photo);
        QFETCH(QByteArray, format);
        const QByteArray where = homeBytes() + '/' + photo;
        std::filesystem::create_directories(exactly(where).parent_path());
        QVERIFY(
            photos::writeSquare(path(u"odd-photo"_s), QSize(1600, 1000), 500, format.constData()));
        std::filesystem::rename(exactly(QFile::encodeName(path(u"odd-photo"_s))), exactly(where));
        program->writeSettings(Settings + "[OPTION]\nPhoto12=" + where + "\n");
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });

        const Run r = run({u"--wallpaper"_s, path(u"odd-photo.bmp"_s), u"--no-calendar"_s});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        const QImage shown = pixels(path(u"odd-photo.bmp"_s));
        QCOMPARE(shown.size(), QSize(1024, 768));
        QVERIFY(photos::near(shown.pixelColor(shown.width() / 2, shown.height() / 2), photos::Red));
    }

    // Any other size is laid out and painted the way the window's screen-size command does it.
    void anySizeAsTheWindowRendersIt()
    {
        const Run r = run({u"--wallpaper"_s, path(u"wide.bmp"_s), u"--size"_s, u"1280x720"_s});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, "Wrote "_ba + path(u"wide.bmp"_s).toUtf8() + " (1280x720, 2026-12)\n"_ba);
        QImage window;
        {
            fixture::App app(Today, Settings);
            window = wallpaper::renderWallpaper(QSize(1280, 720), true)
                         .convertToFormat(QImage::Format_RGB32);
        }
        QCOMPARE(kindOf(path(u"wide.bmp"_s)), "bmp24"_ba);
        QCOMPARE(pixels(path(u"wide.bmp"_s)), window);
    }

    // The stored option asks for the screen's own size, which a run without a display cannot
    // measure: the wallpaper is still made, at the stored size, and a line says why.
    void screenOptionWithoutDisplay()
    {
        const QString folder = path(u"option"_s);
        QDir().mkpath(folder);
        QFile::copy(program->binary(), folder + u"/sorano"_s);
        QFile ini(folder + u"/Sorano.ini"_s);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(Settings + "[OPTION]\nScreenSize=1\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(u"XDG_RUNTIME_DIR"_s, program->runtimeDir());
        env.insert(u"SORANO_TODAY"_s, Today.toString(Qt::ISODate));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(folder + u"/sorano"_s, {u"--wallpaper"_s, path(u"option.bmp"_s), u"--quiet"_s});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.startsWith("sorano: no display to measure the screens"), err.constData());
        QCOMPARE(err.count('\n'), 1);
        QCOMPARE(QImageReader(path(u"option.bmp"_s)).size(), QSize(1024, 768));
    }

    // A PNG is compressed (at zlib's fastest level, for speed), never the pixels stored as they
    // are: well under half the size of the same wallpaper's 24-bit bitmap, the same pixels.
    void pngIsCompressed()
    {
        const Run png = run({u"--wallpaper"_s, path(u"small.png"_s), u"--size"_s, u"1024x768"_s});
        const Run bmp = run({u"--wallpaper"_s, path(u"small.bmp"_s), u"--size"_s, u"1024x768"_s});
        QCOMPARE(png.status, 0);
        QCOMPARE(bmp.status, 0);
        const qint64 size = QFileInfo(path(u"small.png"_s)).size();
        QVERIFY2(size > 0 && size < QFileInfo(path(u"small.bmp"_s)).size() / 2,
                 qPrintable(QString::number(size)));
        QCOMPARE(pixels(path(u"small.png"_s)), pixels(path(u"small.bmp"_s)));
    }

    // The largest wallpapers stay under 1 GiB of memory: 40 megapixels painted, and an 8000 x
    // 6000 photo (which Qt's default limit refused outright) at 8K. The peak is the largest of
    // the runs, as the system counts it for waited-for children.
    void largestSizesStayUnderOneGiB_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("40 megapixels, 4:3") << u"7296x5482"_s << false;
        QTest::newRow("widest") << u"16384x2441"_s << false;
        QTest::newRow("8000x6000 photo at 8K") << u"7680x4320"_s << true;
    }

    void largestSizesStayUnderOneGiB()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer's own memory would be counted");
#endif
        QFETCH(QString, size);
        QFETCH(bool, withPhoto);
        if (withPhoto) {
            const QString photo = path(u"large.jpg"_s);
            if (!QFile::exists(photo))
                QVERIFY(photos::writeSquare(photo, QSize(8000, 6000), 3000, "JPEG"));
            program->writeSettings(Settings + "[OPTION]\nPhoto12=" + photo.toUtf8() + "\n");
        }
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });
        const QString out = path(u"large.png"_s);
        const Run r = run({u"--wallpaper"_s, out, u"--size"_s, size});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        const QStringList sides = size.split(u'x');
        QCOMPARE(QImageReader(out).size(), QSize(sides[0].toInt(), sides[1].toInt()));
        if (withPhoto) {
            // The photo, not the built-in picture: its red square in the middle.
            QImageReader reader(out);
            reader.setClipRect(QRect(3830, 2150, 20, 20));
            QVERIFY(photos::near(reader.read().pixelColor(10, 10), photos::Red));
        }
        rusage usage {};
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
        QVERIFY2(usage.ru_maxrss < 1024 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
        QFile::remove(out);
    }

    // The user's calendars on the command line's wallpaper: the company's days off (served from
    // an address here, its secret in the path) in the holiday colour, a bar under the meeting's
    // day, other days pixel for pixel as without calendars. Then the server is stopped: the kept
    // copy gives the same wallpaper, with one line on stderr that names no secret.
    void calendarsOnTheWallpaper()
    {
        QFile company(QStringLiteral(SORANO_ICS_DIR "/company_holidays.ics"));
        QVERIFY(company.open(QIODevice::ReadOnly));
        fixture::CannedHttp server(company.readAll());
        const QByteArray january
            = fixture::settingsFile(3, 0, "[POS]\n1=4\n[COLOR]\nH1=0\nD1=9\nQ1=12\n");
        const QByteArray calendars = "[OPTION]\nCalendar1="
            + server.url(u"/calendar/ical/s3cr3t-t0ken/basic.ics"_s).toUtf8()
            + "\nCalendarOff1=1\nCalendar2=" SORANO_ICS_DIR "/weekly_meeting.ics\n";
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });
        const QStringList args {u"--month"_s, u"2025-01"_s, u"--wallpaper"_s};

        program->writeSettings(january);
        QCOMPARE(run(args + QStringList {path(u"plain.png"_s)}).status, 0);
        program->writeSettings(january + calendars);
        const Run marked = run(args + QStringList {path(u"marked.png"_s)});
        QCOMPARE(marked.status, 0);
        QCOMPARE(marked.err, QByteArray());
        QCOMPARE(server.requests(), 1);

        const QImage plain = pixels(path(u"plain.png"_s)), withDays = pixels(path(u"marked.png"_s));
        QCOMPARE(withDays.size(), QSize(1024, 768));
        // January 2025 begins on a Wednesday: day d is cell d + 2; bottom right is place 5.
        const auto cell = [](int d) {
            return daycells::cellRect(QSize(1024, 768), 5, d + 2);
        };
        const QColor red = palette::color(12), black = palette::color(0);
        QVERIFY(imagecheck::countNear(plain, cell(2), black) > 10);
        QCOMPARE(imagecheck::countNear(plain, cell(2), red), 0);
        QVERIFY(imagecheck::countNear(withDays, cell(2), red) > 10);
        QCOMPARE(withDays.copy(cell(7)), plain.copy(cell(7)));
        QVERIFY(withDays.copy(cell(6)) != plain.copy(cell(6)));
        // The bar lies under the number: the cell's upper part is as it was.
        const QRect upper = cell(6).adjusted(0, 0, 0, -cell(6).height() / 3);
        QCOMPARE(withDays.copy(upper), plain.copy(upper));

        server.stop();
        const Run kept = run(args + QStringList {path(u"kept.png"_s)});
        QCOMPARE(kept.status, 0);
        QCOMPARE(kept.err.count('\n'), 1);
        QVERIFY2(kept.err.startsWith("sorano: calendar"), kept.err.constData());
        QVERIFY2(!kept.err.contains("s3cr3t"), kept.err.constData());
        QCOMPARE(pixels(path(u"kept.png"_s)), withDays);
    }

    // The month's agenda: the holidays by the stored rules and every calendar's events, one
    // line per event and day, sorted by date, time (empty first) and text; the time only on an
    // event's first day; text that could break a line or a terminal made plain.
    void eventsListed_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("January") << QByteArray() << u"2025-01"_s
                                 << QByteArray("2025-01-01\t\t元日\t祝日\n"
                                               "2025-01-01\t\t年末年始休暇\t会社の休日\n"
                                               "2025-01-02\t\t年末年始休暇\t会社の休日\n"
                                               "2025-01-03\t\t年末年始休暇\t会社の休日\n"
                                               "2025-01-06\t10:00\t定例会議\tチーム\n"
                                               "2025-01-13\t\t成人の日\t祝日\n"
                                               "2025-01-22\t15:00\t定例会議\tチーム\n"
                                               "2025-01-27\t10:00\t定例会議\tチーム\n"
                                               "2025-01-30\t22:00\tA 夜 [31m勤\t夜\n"
                                               "2025-01-31\t\tA 夜 [31m勤\t夜\n"
                                               "2025-01-31\t09:00\tB\t夜\n"
                                               "2025-01-31\t09:00\tC\t夜\n");
        // By the law the Emperor's Birthday is in February since 2020; the program's own rules
        // keep it in December.
        QTest::newRow("by law, nothing")
            << QByteArray("LawHolidays=1\n") << u"2026-12"_s << QByteArray();
        QTest::newRow("own rules") << QByteArray("LawHolidays=0\n") << u"2026-12"_s
                                   << QByteArray("2026-12-23\t\t天皇誕生日\t祝日\n");
    }

    void eventsListed()
    {
        QFETCH(QByteArray, option);
        QFETCH(QString, month);
        QFETCH(QByteArray, expected);
        QFile night(path(u"night.ics"_s));
        QVERIFY(night.open(QIODevice::WriteOnly));
        // Out of order, with a tab and a terminal's escape in a summary, over midnight.
        night.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\n"
                    "X-WR-CALNAME:夜\r\n"
                    "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20250131T090000\r\n"
                    "DTEND:20250131T100000\r\nSUMMARY:C\r\nEND:VEVENT\r\n"
                    "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20250130T220000\r\n"
                    "DTEND:20250131T010000\r\nSUMMARY:A\\n夜\t\x1b[31m勤\r\nEND:VEVENT\r\n"
                    "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20250131T090000\r\n"
                    "DTEND:20250131T093000\r\nSUMMARY:B\r\nEND:VEVENT\r\n"
                    "END:VCALENDAR\r\n");
        night.close();
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });
        program->writeSettings("[OPTION]\n" + option
                               + "Calendar1=" SORANO_ICS_DIR
                                 "/weekly_meeting.ics\nCalendar2=" SORANO_ICS_DIR
                                 "/company_holidays.ics\nCalendarOff2=1\nCalendar3="
                               + QFile::encodeName(path(u"night.ics"_s)) + "\n");
        const Run r = run({u"--events"_s, u"--month"_s, month}, {{u"TZ"_s, u"Asia/Tokyo"_s}});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(QString::fromUtf8(r.out), QString::fromUtf8(expected));
    }

    // Rules as calendar programs write them, through the agenda, each day worked out by hand:
    // an exclusion rule, a rule with an X- part, every other week starting on Saturdays, a
    // change to this and future occurrences, and a bare zone name that is Japan's time.
    void eventsOfEveryShape()
    {
        QFile shapes(path(u"shapes.ics"_s));
        QVERIFY(shapes.open(QIODevice::WriteOnly));
        const auto event = [](const char *uid, const char *summary, const QByteArray &rest) {
            return "BEGIN:VEVENT\r\nUID:" + QByteArray(uid) + "\r\nSUMMARY:" + summary + "\r\n"
                + rest + "END:VEVENT\r\n";
        };
        shapes.write(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\nX-WR-CALNAME:形\r\n"
            + event("x", "隔日",
                    "DTSTART:20250101T080000\r\nDTEND:20250101T083000\r\n"
                    "RRULE:FREQ=DAILY;COUNT=10\r\nEXRULE:FREQ=DAILY;INTERVAL=2\r\n")
            + event("w", "週次",
                    "DTSTART:20250102T090000\r\nDTEND:20250102T100000\r\n"
                    "RRULE:FREQ=WEEKLY;X-NAME=1;COUNT=3\r\n")
            + event("s", "隔週",
                    "DTSTART:20250107T100000\r\nDTEND:20250107T110000\r\n"
                    "RRULE:FREQ=WEEKLY;WKST=SA;INTERVAL=2;BYDAY=MO,TU\r\n")
            + event("t", "定例",
                    "DTSTART:20250106T100000\r\nDTEND:20250106T110000\r\n"
                    "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n")
            + event("t", "新定例",
                    "RECURRENCE-ID;RANGE=THISANDFUTURE:20250120T100000\r\n"
                    "DTSTART:20250120T140000\r\nDTEND:20250120T150000\r\n")
            + event("j", "JST",
                    "DTSTART;TZID=JST:20250115T200000\r\nDTEND;TZID=JST:20250115T210000\r\n")
            + "END:VCALENDAR\r\n");
        shapes.close();
        const auto storedAgain = qScopeGuard([this] { program->writeSettings(Settings); });
        program->writeSettings("[OPTION]\nLawHolidays=1\nCalendar1="
                               + QFile::encodeName(path(u"shapes.ics"_s)) + "\n");
        const Run r
            = run({u"--events"_s, u"--month"_s, u"2025-01"_s}, {{u"TZ"_s, u"Asia/Tokyo"_s}});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(QString::fromUtf8(r.out),
                 u"2025-01-01\t\t元日\t祝日\n"
                 "2025-01-02\t08:00\t隔日\t形\n"
                 "2025-01-02\t09:00\t週次\t形\n"
                 "2025-01-04\t08:00\t隔日\t形\n"
                 "2025-01-06\t08:00\t隔日\t形\n"
                 "2025-01-06\t10:00\t定例\t形\n"
                 "2025-01-07\t10:00\t隔週\t形\n"
                 "2025-01-08\t08:00\t隔日\t形\n"
                 "2025-01-09\t09:00\t週次\t形\n"
                 "2025-01-10\t08:00\t隔日\t形\n"
                 "2025-01-13\t\t成人の日\t祝日\n"
                 "2025-01-13\t10:00\t定例\t形\n"
                 "2025-01-15\t20:00\tJST\t形\n"
                 "2025-01-16\t09:00\t週次\t形\n"
                 "2025-01-20\t10:00\t隔週\t形\n"
                 "2025-01-20\t14:00\t新定例\t形\n"
                 "2025-01-21\t10:00\t隔週\t形\n"
                 "2025-01-27\t14:00\t新定例\t形\n"_s);
    }

    // The month's picture alone is the embedded picture, untouched.
    void pictureAlone()
    {
        const Run r = run({u"--wallpaper"_s, path(u"alone.png"_s), u"--no-calendar"_s});
        QCOMPARE(r.status, 0);
        // December is picture 4 in the settings: holder 10 at 1024 x 768.
        QCOMPARE(pixels(path(u"alone.png"_s)),
                 PictureSet::instance()
                     .holder(PictureSet::holderFor(4, 3))
                     .convertToFormat(QImage::Format_RGB32));
    }

    // --set hands the absolute path to the desktop; a desktop that refuses is one line and 1.
    void setThroughTheDesktop()
    {
        Run r = run({u"--wallpaper"_s, u"set.png"_s, u"--set"_s},
                    swayStandIn("[{\"success\": true}]", 0));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY2(r.out.endsWith("Set it as the desktop wallpaper (sway)\n"), r.out.constData());
        QFile args(path(u"bin/swaymsg.args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QByteArray asked = args.readAll();
        QVERIFY2(asked.contains(path(u"set.png"_s).toUtf8()), asked.constData());
        QVERIFY(asked.contains("bg\n"));

        r = run({u"--wallpaper"_s, u"set.png"_s, u"--set"_s, u"--quiet"_s},
                swayStandIn("[{\"success\": false, \"error\": \"no outputs\"}]", 2));
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        // The desktop's own reason comes as the backend gives it (in the user's language).
        QVERIFY2(r.err.startsWith("sorano: the desktop (sway) did not take the wallpaper: "),
                 r.err.constData());
        QVERIFY2(r.err.contains("no outputs; set ") && r.err.trimmed().endsWith("by hand"),
                 r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
    }

    // An output named in bytes that are not UTF-8 is written under its name and set: the
    // desktop, which takes a path as text, is handed a copy of it under a name of ours.
    void setOutputNamedInOtherBytes()
    {
        const QByteArray folder = "\xE9t\xE9"_ba;
        std::filesystem::create_directories(exactly(homeBytes() + '/' + folder));
        const Run r = runBytes({"--wallpaper", "kabe.png", "--set", "--quiet"}, folder,
                               swayStandIn("[{\"success\": true}]", 0));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QFile args(path(u"bin/swaymsg.args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QByteArray asked = args.readAll();
        const QByteArray copies = QFile::encodeName(path(u".local/share"_s));
        QVERIFY2(asked.contains(copies) && asked.contains("desktop-wallpaper/wallpaper-"),
                 asked.constData());
        // sway's command takes the path quoted.
        QByteArray handed = asked.split('\n').value(asked.split('\n').indexOf("bg") + 1);
        if (handed.startsWith('"') && handed.endsWith('"'))
            handed = handed.mid(1, handed.size() - 2);
        QFile copy(QString::fromUtf8(handed));
        QVERIFY2(copy.open(QIODevice::ReadOnly), handed.constData());
        std::ifstream original(exactly(homeBytes() + '/' + folder + "/kabe.png"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(original)),
                                std::istreambuf_iterator<char>());
        QVERIFY(!bytes.empty());
        QCOMPARE(copy.readAll(), QByteArray::fromStdString(bytes));
    }

    // Two runs writing one file at once leave one whole picture, never a mix of two.
    void concurrentRunsReplaceWhole()
    {
        const QString file = path(u"both.bmp"_s);
        QProcess a, b;
        for (auto [p, month] : {std::pair {&a, u"2026-11"_s}, std::pair {&b, u"2026-12"_s}}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(u"DISPLAY"_s);
            env.remove(u"QT_QPA_PLATFORM"_s);
            env.insert(u"XDG_RUNTIME_DIR"_s, program->runtimeDir());
            p->setProcessEnvironment(env);
            p->start(program->binary(),
                     {u"--wallpaper"_s, file, u"--month"_s, month, u"--quiet"_s});
        }
        QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const QImage both = pixels(file);
        QCOMPARE(run({u"--wallpaper"_s, path(u"nov.bmp"_s), u"--month"_s, u"2026-11"_s}).status, 0);
        QCOMPARE(run({u"--wallpaper"_s, path(u"dec.bmp"_s), u"--month"_s, u"2026-12"_s}).status, 0);
        QVERIFY(both == pixels(path(u"nov.bmp"_s)) || both == pixels(path(u"dec.bmp"_s)));
        QVERIFY(pixels(path(u"nov.bmp"_s)) != pixels(path(u"dec.bmp"_s)));
    }

    // The window may be open: the command line neither needs nor takes its lock.
    void runsWhileTheWindowIsOpen()
    {
        QProcess window;
        program->start(window, u"offscreen"_s);
        QVERIFY(window.waitForStarted());
        const auto stop = qScopeGuard([&window] {
            window.kill();
            window.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!program->lockOwnerPid().isEmpty(), 20000);
        const Run r = run({u"--wallpaper"_s, path(u"open.bmp"_s), u"--quiet"_s});
        QCOMPARE(r.status, 0);
        QCOMPARE(kindOf(path(u"open.bmp"_s)), "bmp24"_ba);
        QCOMPARE(program->lockOwnerPid(), QString::number(window.processId()));
    }

    void helpAndVersion()
    {
        Run r = run({u"--help"_s});
        QCOMPARE(r.status, 0);
        for (const char *option :
             {"--wallpaper", "--month", "--size", "--no-calendar", "--set", "--quiet", "--version"})
            QVERIFY2(r.out.contains(option), option);
        QCOMPARE(r.err, QByteArray());
        r = run({u"--version"_s});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, "sorano 1.1\n"_ba);
    }
};

QTEST_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
