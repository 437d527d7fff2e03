#include "app/command_line.h"

#include "app/refresh.h"
#include "core/appearance/placement_table.h"
#include "core/calendar/month_grid.h"
#include "core/settings/settings_file.h"
#include "core/toolkit/appdir.h"
#include "core/toolkit/clock.h"
#include "core/toolkit/errors.h"
#include "core/toolkit/file_names.h"
#include "core/toolkit/instance_lock.h"
#include "core/toolkit/whole_file.h"
#include "core/wallpaper/bitmap_file.h"
#include "core/wallpaper/wallpaper_rules.h"
#include "core/wallpaper/windows_dir.h"
#include "ui/calendar/month_picture.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/screens.h"
#include "ui/wallpaper/desktop/desktop_wallpaper.h"
#include "ui/wallpaper/render.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace cli {

namespace {

const QString Try = QStringLiteral("sorano --help");

// Whether there are real screens to measure: offscreen there are none.
bool hasScreens()
{
    return QGuiApplication::platformName() != u"offscreen" && !QGuiApplication::screens().isEmpty();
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
    // zlib's fastest level that still compresses: a 4K wallpaper at the default level took twelve
    // times as long as its bitmap, for a file a desktop reads once. Qt scales 0 to 100 down to
    // zlib's levels 0 to 9, so 10 and below would store the pixels uncompressed.
    if (format == "png")
        writer.setCompression(20);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        *error = writer.errorString();
        return false;
    }
    const toolkit::WriteResult written = toolkit::writeWholeFile(path, bytes);
    *error = written.error;
    return written.ok;
}

} // namespace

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
    // A month's photo that cannot be shown gives the built-in picture, as in the window: the
    // wallpaper is still made and set, so the daily renewal does not stop for the month, and one
    // line, also when quiet, asks the user to mend the photo.
    modSystem::setPhotoProblemHandler([&](const QString &path, const QString &) {
        const toolkit::FileToRead::State state = toolkit::openToRead(path).state;
        const char *why = state == toolkit::FileToRead::Missing ? "is not found"
            : state == toolkit::FileToRead::Unreadable          ? "cannot be read"
                                                       : "is not a picture Sorano can read";
        err << "sorano: the month's photo " << QDir::toNativeSeparators(path) << " " << why
            << "; the built-in picture is used instead (choose another photo in the settings "
               "dialog)"
            << Qt::endl;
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
                    << sizes[i].height() << ": a wallpaper is " << appearance::AcceptedSizesText
                    << "; give --size WIDTHxHEIGHT" << Qt::endl;
                return Failed;
            }
        }

        const QDate today = toolkit::today();
        const int year = job.year != 0 ? job.year : today.year();
        const int month = job.month != 0 ? job.month : today.month();
        modSystem::LoadSettings();
        // The user's calendars, read and fetched now: the daily wallpaper carries this month's
        // days. One that cannot be read is one line, never a reason to stop.
        for (const QString &line : usercal::UserCalendars::instance().loadNow(year, month))
            err << line << Qt::endl;
        cal.cboYear->setText(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
        cal.cboMonth->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
        modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        modSystem::RefreshMonth();
        QString path = job.file;
        if (path.isEmpty())
            path = QDir(modSystem::GetWindowsDir()).filePath(QStringLiteral("kabe.bmp"));
        path = toolkit::absolutePath(path);
        if (sizes.isEmpty()) {
            // A size mode, asked for or stored: its own layout and picture, as the menu's
            // commands make it.
            const std::optional<QSize> size = wallpaper::capturePixelSize(
                job.sizeMode != 0 ? job.sizeMode : modSystem::CalendarSettings.Size);
            if (!size)
                toolkit::raiseError(toolkit::err::InvalidCall);
            sizes = {*size};
        }
        // Every size through the one path the window's commands take.
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            outputs.append({perScreen ? wallpaper::screenFileName(path, int(i + 1)) : path,
                            wallpaper::renderWallpaper(sizes[i], job.calendar),
                            perScreen ? sizes[i] : QSize(), int(i)});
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

int runEvents(int year, int month, QTextStream &out, QTextStream &err)
{
    const QDate today = toolkit::today();
    if (year == 0) {
        year = today.year();
        month = today.month();
    }
    modSystem::AppDir = toolkit::programDirectory();
    const settings::LoadResult read
        = settings::loadSettingsFile(modSystem::SettingsFiles().readPath);
    modSystem::CalendarSettings = read.settings;

    QList<events::AgendaRow> rows;
    const HolidayRules rules
        = read.settings.LawHolidays == 1 ? HolidayRules::Law : HolidayRules::Program;
    for (const DayCell &cell : monthGrid(year, month, rules)) {
        if (cell.day > 0 && cell.holiday)
            rows.append({QDate(year, month, cell.day), QString(), QString::fromUtf8(cell.holiday),
                         QStringLiteral("祝日")});
    }
    QStringList problems;
    rows += usercal::UserCalendars::instance().agendaNow(year, month, &problems);
    for (const QString &line : problems)
        err << line << Qt::endl;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const events::AgendaRow &a, const events::AgendaRow &b) {
                         return std::tie(a.date, a.time, a.text) < std::tie(b.date, b.time, b.text);
                     });
    for (const events::AgendaRow &r : rows)
        out << r.date.toString(Qt::ISODate) << '\t' << r.time << '\t' << r.text << '\t' << r.source
            << '\n';
    out.flush();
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
        err << "Try '" << Try << "' for more information." << Qt::endl;
        return BadUsage;
    case Request::Events:
        return runEvents(r.job.year, r.job.month, out, err);
    case Request::Wallpaper:
        break;
    }
    return runWallpaper(r.job, out, err);
}

int main(int argc, char **argv)
{
    // What a script reads on stderr is ours alone: one line per failure. The notes of Qt and of
    // the image libraries (fonts, the runtime folder, a JPEG's stray bytes) would fill a timer's
    // log on runs that went well; only their failures stay.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    useOffscreenWithoutDisplay();
    toolkit::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sorano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORANO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sorano"));
    toolkit::installTodayFromEnvironment();

    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = run(toolkit::programArguments(argc, argv), out, err);
    out.flush();
    err.flush();
    return status;
}

} // namespace cli
