#include "app/command_line.h"

#include "app/refresh.h"
#include "core/appearance/placement_table.h"
#include "core/calendar/picture_set.h"
#include "core/settings/settings_file.h"
#include "core/toolkit/appdir.h"
#include "core/toolkit/clock.h"
#include "core/toolkit/errors.h"
#include "core/toolkit/instance_lock.h"
#include "core/toolkit/whole_file.h"
#include "core/wallpaper/bitmap_file.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "core/wallpaper/windows_dir.h"
#include "ui/appearance/size_mode.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/capture.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/render.h"
#include "ui/wallpaper/wallpaper_steps.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace cli {

namespace {

// The sizes a wallpaper may have, as the window's any-size path takes them.
constexpr int MinWidth = 640, MinHeight = 480, MaxSide = 16384;

const QString Try = QStringLiteral("sorano --help");

struct Size
{
    int mode = 0; // 2 or 3; 0 for a size no window mode has
    QSize pixels; // any other size
    bool screens = false;
    QString error;
};

Size parseSize(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"screen")
        return {0, {}, true, {}};
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch())
        return {0,
                {},
                false,
                QStringLiteral("unknown size '%1': use 800x600, 1024x768, screen or WIDTHxHEIGHT")
                    .arg(text)};
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    if (w == 800 && h == 600)
        return {2, {}, false, {}};
    if (w == 1024 && h == 768)
        return {3, {}, false, {}};
    if (w < MinWidth || h < MinHeight || w > MaxSide || h > MaxSide)
        return {0,
                {},
                false,
                QStringLiteral("size %1x%2 is out of range: width and height go from 640x480 "
                               "to 16384x16384")
                    .arg(w)
                    .arg(h)};
    return {0, QSize(w, h), false, {}};
}

// Whether there are real screens to measure: offscreen there are none.
bool hasScreens()
{
    return QGuiApplication::platformName() != u"offscreen" && !QGuiApplication::screens().isEmpty();
}

// "YYYY-MM", year 1 to 9999 as the year selector takes it.
std::optional<std::pair<int, int>> parseMonth(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    return std::pair {year, month};
}

// The image format a file name asks for, or empty when it asks for none we write.
QByteArray formatOf(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == u"bmp")
        return "bmp";
    if (suffix == u"png")
        return "png";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "jpeg";
    return {};
}

Request failure(const QString &line, bool withUsage, const QString &usage)
{
    Request r;
    r.action = Request::Error;
    r.error = line;
    r.withUsage = withUsage;
    r.usage = usage;
    return r;
}

// Writes image at path in format, replacing an earlier file only once the new one is complete.
bool writeImage(const QImage &image, const QString &path, const QByteArray &format, QString *error)
{
    if (format == "bmp")
        return wallpaper::writeBitmap(image, path, error);
    // Encoded in memory first, then written whole like every file the program writes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg")
        writer.setQuality(90);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        *error = writer.errorString();
        return false;
    }
    const toolkit::WriteResult written = toolkit::writeWholeFile(path, bytes);
    *error = written.error;
    return written.ok;
}

// The picture stored for the month on show, at sizeMode, as the window's generator takes it.
const QImage &pictureOfMonth(int sizeMode)
{
    const int month = modSystem::CurMonth;
    if (month < 1 || month > 12)
        toolkit::raiseError(toolkit::err::SubscriptOutOfRange);
    const int picture = modSystem::CalendarSettings.Months[std::size_t(month - 1)].Picture;
    return PictureSet::instance().holder(PictureSet::holderFor(picture, sizeMode));
}

// The wallpaper of the month in the selectors, made as the window's commands make it.
QImage drawWallpaper(const WallpaperJob &job)
{
    using namespace modSystem;
    frmCal &cal = frmCal::instance();
    const int mode = job.sizeMode != 0 ? job.sizeMode : CalendarSettings.Size;
    if (!job.calendar) {
        // The picture alone at its own size, as the wallpaper setter's "without calendar" has it.
        return mode == CurSize ? cal.imgPic->Picture() : pictureOfMonth(mode);
    }
    // The generator's steps, up to its capture: title, size, no selectors, the mode's picture.
    wallpaper::CaptureLayout layout;
    layout.setCaptions();
    CurSize = std::uint8_t(mode);
    ApplySizeMode(CurSize, true);
    layout.hideSelectors();
    cal.imgPic->setPicture(pictureOfMonth(CurSize));
    // The stage puts the window at the mode's size; here it stays hidden.
    const std::optional<QSize> size = wallpaper::capturePixelSize(CurSize);
    if (!size)
        toolkit::raiseError(toolkit::err::InvalidCall);
    cal.resize(*size);
    return modCapture::renderWindow();
}

} // namespace

Request parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes Sorano's calendar wallpaper without a window, from the stored "
                       "settings, and can make it the desktop wallpaper. Without arguments Sorano "
                       "opens its window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption wallpaperOption(
        QStringLiteral("wallpaper"),
        QStringLiteral("Write the wallpaper to FILE (.bmp, .png or .jpg); without FILE, to "
                       "kabe.bmp where the window's wallpaper command writes it."));
    const QCommandLineOption monthOption(QStringLiteral("month"),
                                         QStringLiteral("The month to show (default: this one)."),
                                         QStringLiteral("YYYY-MM"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("800x600, 1024x768, WIDTHxHEIGHT, or screen: one file per screen at its own "
                       "size (default: the stored size, or screen when that option is stored)."),
        QStringLiteral("size"));
    const QCommandLineOption calendarOption(QStringLiteral("calendar"),
                                            QStringLiteral("With the calendar (the default)."));
    const QCommandLineOption noCalendarOption(QStringLiteral("no-calendar"),
                                              QStringLiteral("The month's picture alone."));
    const QCommandLineOption setOption(QStringLiteral("set"),
                                       QStringLiteral("Make the file the desktop wallpaper."));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Say nothing unless something fails."));
    for (const QCommandLineOption &o : {wallpaperOption, monthOption, sizeOption, calendarOption,
                                        noCalendarOption, setOption, quietOption})
        parser.addOption(o);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The wallpaper file (with --wallpaper)."),
                                 QStringLiteral("[FILE]"));

    // "--wallpaper=FILE" reads as "--wallpaper FILE": the option takes no value of its own, so
    // that it can stand alone.
    QStringList args;
    for (const QString &a : arguments) {
        if (a.startsWith(u"--wallpaper="))
            args << QStringLiteral("--wallpaper") << a.mid(12);
        else
            args << a;
    }

    const QString usage = parser.helpText();
    if (!parser.parse(args))
        return failure(parser.errorText(), true, usage);

    Request r;
    r.usage = usage;
    if (parser.isSet(help)) {
        r.action = Request::Help;
        return r;
    }
    if (parser.isSet(version)) {
        r.action = Request::Version;
        return r;
    }
    if (!parser.isSet(wallpaperOption))
        return failure(QStringLiteral("nothing to do: give --wallpaper, --help or --version"), true,
                       usage);

    WallpaperJob &job = r.job;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(QStringLiteral("one wallpaper file only, not %1: '%2'")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral("', '"))),
                       false, usage);
    if (!files.isEmpty()) {
        job.file = files.first();
        if (job.file.isEmpty() || formatOf(job.file).isEmpty())
            return failure(QStringLiteral("cannot write '%1': the file name must end in .bmp, "
                                          ".png or .jpg")
                               .arg(job.file),
                           false, usage);
    }
    if (parser.isSet(monthOption)) {
        const QString text = parser.value(monthOption);
        const auto month = parseMonth(text);
        if (!month)
            return failure(QStringLiteral("bad month '%1': give it as YYYY-MM, for example "
                                          "2026-12 (years 0001 to 9999)")
                               .arg(text),
                           false, usage);
        job.year = month->first;
        job.month = month->second;
    }
    if (parser.isSet(sizeOption)) {
        const Size size = parseSize(parser.value(sizeOption));
        if (!size.error.isEmpty())
            return failure(size.error, false, usage);
        job.sizeMode = size.mode;
        job.pixels = size.pixels;
        job.screens = size.screens;
    }
    if (parser.isSet(calendarOption) && parser.isSet(noCalendarOption))
        return failure(QStringLiteral("--calendar and --no-calendar exclude each other: give one"),
                       false, usage);
    job.calendar = !parser.isSet(noCalendarOption);
    job.set = parser.isSet(setOption);
    job.quiet = parser.isSet(quietOption);
    r.action = Request::Wallpaper;
    return r;
}

int runWallpaper(const WallpaperJob &job, QTextStream &out, QTextStream &err)
{
    // A script must never wait on a window: a message the shared code would show becomes a line.
    bool told = false;
    toolkit::setMessageHandler([&](const toolkit::MessageRequest &m) {
        err << "sorano: " << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
            << Qt::endl;
        told = true;
        return (m.flags & 7) == toolkit::mb::YesNo ? toolkit::id::No : toolkit::id::Ok;
    });

    // One file, or one per screen (the later ones named as the window names them).
    struct Output
    {
        QString path;
        QImage image;
        QSize screen; // the screen's physical size; empty for a file of no screen
        int index = 0; // of the screen, from 0
    };
    QList<Output> outputs;
    bool perScreen = false;
    QString dateText;
    try {
        // The window as the program builds it at start, with the stored size's text font, but
        // without the instance lock: the window may be open meanwhile.
        modSystem::AppDir = toolkit::programDirectory();
        const QString settingsPath = modSystem::SettingsFiles().readPath;
        settings::LoadResult read = settings::loadSettingsFile(settingsPath);
        const settings::CalendarSettings stored = read.settings;
        frmCal::setStartTextFont(frmCal::startTextFont(stored.Size, stored.Bold == 1));
        // Read once: the load below takes what was read here.
        modSystem::KeepStartSettings(settingsPath, std::move(read));
        frmPop pop;
        frmCal cal(toolkit::noInstanceLock());

        // Every screen's own size, asked for or stored as the option for the wallpaper.
        QList<QSize> sizes;
        const bool sizeGiven = job.sizeMode != 0 || job.pixels.isValid() || job.screens;
        if (job.pixels.isValid()) {
            sizes = {job.pixels};
        } else if (job.screens || (!sizeGiven && stored.ScreenSize == 1)) {
            if (hasScreens()) {
                sizes = toolkit::screenPixelSizes();
                perScreen = true;
            } else if (job.screens) {
                err << "sorano: --size screen needs the desktop's screens, and there is no "
                       "display: run it in your desktop session, or give --size WIDTHxHEIGHT"
                    << Qt::endl;
                return Failed;
            } else {
                // A script run without the desktop (cron, a login without a display) still
                // gets this month's wallpaper, at the size a window could make without screens.
                err << "sorano: no display to measure the screens, so the wallpaper is made at "
                       "the stored size instead of the screen's own size"
                    << Qt::endl;
            }
        }
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            if (!appearance::layoutForSize(sizes[i].width(), sizes[i].height())) {
                err << "sorano: screen " << i + 1 << " is " << sizes[i].width() << "x"
                    << sizes[i].height()
                    << ": a wallpaper needs 640x480 to 16384x16384; give --size WIDTHxHEIGHT"
                    << Qt::endl;
                return Failed;
            }
        }

        const QDate today = toolkit::today();
        const int year = job.year != 0 ? job.year : today.year();
        const int month = job.month != 0 ? job.month : today.month();
        modSystem::LoadSettings();
        cal.cboYear->setText(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
        cal.cboMonth->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
        modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        modSystem::RefreshMonth();
        QString path = job.file;
        if (path.isEmpty())
            path = QDir(modSystem::GetWindowsDir()).filePath(QStringLiteral("kabe.bmp"));
        path = QFileInfo(path).absoluteFilePath();
        if (sizes.isEmpty()) {
            outputs.append({path, drawWallpaper(job), {}, 0});
        } else {
            for (qsizetype i = 0; i < sizes.size(); ++i) {
                outputs.append({perScreen ? wallpaper::screenFileName(path, int(i + 1)) : path,
                                wallpaper::renderWallpaper(sizes[i], job.calendar),
                                perScreen ? sizes[i] : QSize(), int(i)});
            }
        }
        dateText = QStringLiteral("%1-%2")
                       .arg(year, 4, 10, QLatin1Char('0'))
                       .arg(month, 2, 10, QLatin1Char('0'));
    } catch (const std::exception &e) {
        err << "sorano: could not draw the wallpaper: " << QString::fromUtf8(e.what())
            << " (check the settings file "
            << QDir::toNativeSeparators(modSystem::SettingsFiles().readPath) << ")" << Qt::endl;
        return Failed;
    }
    for (const Output &o : outputs) {
        if (told || o.image.isNull()) {
            err << "sorano: could not draw the wallpaper" << Qt::endl;
            return Failed;
        }
    }

    for (const Output &o : outputs) {
        QString error;
        if (!writeImage(o.image, o.path, formatOf(o.path), &error)) {
            err << "sorano: cannot write " << QDir::toNativeSeparators(o.path) << ": " << error
                << " (choose a file in a folder you can write to)" << Qt::endl;
            return Failed;
        }
        if (!job.quiet) {
            out << "Wrote " << QDir::toNativeSeparators(o.path) << " (" << o.image.width() << "x"
                << o.image.height() << ", " << dateText;
            if (!o.screen.isEmpty())
                out << ", screen " << o.index + 1;
            out << ")" << Qt::endl;
        }
    }

    if (job.set) {
        wallpaper::DesktopWallpaper &desktop = wallpaper::desktopWallpaper();
        wallpaper::SetResult result;
        QString shown = outputs.constFirst().path;
        if (perScreen) {
            QList<wallpaper::ScreenFile> files;
            for (const Output &o : outputs)
                files.append(wallpaper::screenFile(o.index, o.path, o.screen));
            result = desktop.setScreenWallpapers(files);
            shown = wallpaper::DesktopWallpaper::largestScreenFile(files);
        } else {
            // The screen's shape when there is one; offscreen there is none, and the desktop's
            // own fit setting stays.
            const QImage &image = outputs.constFirst().image;
            result = desktop.setWallpaper(
                shown,
                wallpaper::wallpaperFit(
                    image.size(), hasScreens() ? toolkit::screenPixelSizes().value(0) : QSize()));
        }
        if (!result.ok) {
            if (desktop.name() == u"null")
                err << "sorano: no desktop found to set the wallpaper on (" << result.detail
                    << "); run it inside your desktop session, or set "
                    << QDir::toNativeSeparators(shown) << " by hand" << Qt::endl;
            else
                err << "sorano: the desktop (" << desktop.name()
                    << ") did not take the wallpaper: " << result.detail << "; set "
                    << QDir::toNativeSeparators(shown) << " by hand" << Qt::endl;
            return Failed;
        }
        if (!job.quiet)
            out << "Set it as the desktop wallpaper (" << desktop.name() << ")" << Qt::endl;
    }
    return Done;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const Request r = parseArguments(arguments);
    switch (r.action) {
    case Request::Help:
        out << r.usage << (r.usage.endsWith(u'\n') ? "" : "\n");
        return Done;
    case Request::Version:
        out << "sorano " << SORANO_VERSION << Qt::endl;
        return Done;
    case Request::Error:
        err << "sorano: " << r.error << Qt::endl;
        if (r.withUsage)
            err << Qt::endl << r.usage << (r.usage.endsWith(u'\n') ? "" : "\n");
        else
            err << "Try '" << Try << "' for more." << Qt::endl;
        return BadUsage;
    case Request::Wallpaper:
        break;
    }
    return runWallpaper(r.job, out, err);
}

int main(int argc, char **argv)
{
    useOffscreenWithoutDisplay();
    toolkit::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORANO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sorano"));
    toolkit::installTodayFromEnvironment();

    const QStringList arguments = QCoreApplication::arguments();
    const bool quiet = arguments.contains(QStringLiteral("--quiet"));
    if (quiet) {
        // Qt's own notes (fonts, the runtime folder) would fill a timer's log; failures stay.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = run(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}

} // namespace cli
