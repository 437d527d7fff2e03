/*
 * Turns the program's arguments into a Request through QCommandLineParser, without printing or
 * exiting. parseArguments first rewrites any --wallpaper=FILE into two arguments and parses them.
 * It then settles help and version before anything else. --events refuses every wallpaper option
 * and any file, and a call without --events or --wallpaper fails. The file, month and size are
 * then checked in turn by formatOf, parseMonth and parseSize, and the first failure returns an
 * Error request carrying the help text.
 */
#include "core/cli/arguments.h"

#include "core/appearance/placement_table.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace cli {

namespace {

// What parseSize makes of a --size text: on success exactly one of mode, pixels or screens is set,
// and on failure only error is.
struct Size
{
    int mode = 0; // 2 or 3; 0 for a size no window mode has
    QSize pixels; // any other size
    bool screens = false;
    QString error;
};

// Case and surrounding blanks are ignored, so " Screen " and "1024X768" are both accepted.
Size parseSize(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"screen")
        return {0, {}, true, {}};
    // At most five digits a side, so toInt cannot overflow; whether such a size is allowed is left
    // to pictureSizeAccepted.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch())
        return {0,
                {},
                false,
                QStringLiteral("unknown size '%1': use 800x600, 1024x768, screen or WIDTHxHEIGHT")
                    .arg(text)};
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    // The two classic sizes become the size modes WallpaperJob::sizeMode numbers (2 and 3) rather
    // than pixels, so 800x600 asks for the same picture as the stored size mode 2.
    if (w == 800 && h == 600)
        return {2, {}, false, {}};
    if (w == 1024 && h == 768)
        return {3, {}, false, {}};
    if (!appearance::pictureSizeAccepted(w, h))
        return {0,
                {},
                false,
                QStringLiteral("size %1x%2 is out of range: a wallpaper is %3")
                    .arg(w)
                    .arg(h)
                    .arg(QLatin1String(appearance::AcceptedSizesText))};
    return {0, QSize(w, h), false, {}};
}

// "YYYY-MM", year 1 to 9999 as the year selector takes it.
std::optional<std::pair<int, int>> parseMonth(const QString &text)
{
    // Exactly four year digits and two month digits: "2026-12" matches, "2026-1" and "26-12" do
    // not; the check below still turns away year 0000 and months 00 or 13.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    return std::pair {year, month};
}

// The help text travels with every failure so that the caller can show usage beside the error
// line.
Request failure(const QString &line, const QString &usage)
{
    Request r;
    r.action = Request::Error;
    r.error = line;
    r.usage = usage;
    return r;
}

} // namespace

// Only the suffix counts, in any case: "Out.JPG" gives "jpeg", while "out.gif" or a name without a
// suffix gives empty.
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

Request parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes Sorano's calendar wallpaper without a window, from the stored "
                       "settings, and can make it the desktop wallpaper; or lists a month's "
                       "holidays and events. Without arguments Sorano opens its window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Declared without a value so that --wallpaper can stand alone; the file arrives as the
    // positional FILE.
    const QCommandLineOption wallpaperOption(
        QStringLiteral("wallpaper"),
        QStringLiteral("Write the wallpaper to FILE (.bmp, .png or .jpg); without FILE, to "
                       "kabe.bmp where the window's wallpaper command writes it."));
    const QCommandLineOption eventsOption(
        QStringLiteral("events"),
        QStringLiteral("Print the month's national holidays and the events of your calendars, "
                       "one line per event and day: YYYY-MM-DD, HH:MM (empty for all-day events, "
                       "holidays and an event's later days), the text and the calendar's name "
                       "(祝日 for holidays), separated by tabs."));
    const QCommandLineOption monthOption(QStringLiteral("month"),
                                         QStringLiteral("The month to show (default: this one)."),
                                         QStringLiteral("YYYY-MM"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("800x600, 1024x768, WIDTHxHEIGHT (%1), or screen: one file per screen at "
                       "its own size (default: the stored size, or screen when that option is "
                       "stored).")
            .arg(QLatin1String(appearance::AcceptedSizesText)),
        QStringLiteral("size"));
    const QCommandLineOption calendarOption(QStringLiteral("calendar"),
                                            QStringLiteral("With the calendar (the default)."));
    const QCommandLineOption noCalendarOption(QStringLiteral("no-calendar"),
                                              QStringLiteral("The month's picture alone."));
    const QCommandLineOption setOption(QStringLiteral("set"),
                                       QStringLiteral("Make the file the desktop wallpaper."));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Say nothing unless something fails."));
    for (const QCommandLineOption &o : {wallpaperOption, eventsOption, monthOption, sizeOption,
                                        calendarOption, noCalendarOption, setOption, quietOption})
        parser.addOption(o);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The wallpaper file (with --wallpaper)."),
                                 QStringLiteral("[FILE]"));

    // "--wallpaper=FILE" reads as "--wallpaper FILE": the option takes no value of its own, so
    // that it can stand alone.
    QStringList args;
    for (const QString &a : arguments) {
        // 12 is the length of "--wallpaper=": "--wallpaper=a.png" becomes "--wallpaper" then
        // "a.png", and "--wallpaper=" alone becomes an empty file name, refused below.
        if (a.startsWith(u"--wallpaper="))
            args << QStringLiteral("--wallpaper") << a.mid(12);
        else
            args << a;
    }

    // Taken before parsing so that every Request returned from here on, failures included, carries
    // the help text.
    const QString usage = parser.helpText();
    if (!parser.parse(args))
        return failure(parser.errorText(), usage);

    Request r;
    r.usage = usage;
    // Help and version win over every other option and over any error the checks below would find.
    if (parser.isSet(help)) {
        r.action = Request::Help;
        return r;
    }
    if (parser.isSet(version)) {
        r.action = Request::Version;
        return r;
    }
    if (parser.isSet(eventsOption)) {
        // The agenda is text: what shapes a wallpaper has no place beside it.
        for (const QCommandLineOption &o : {wallpaperOption, sizeOption, calendarOption,
                                            noCalendarOption, setOption, quietOption}) {
            if (parser.isSet(o))
                return failure(QStringLiteral("--events takes only --month, not --%1")
                                   .arg(o.names().constFirst()),
                               usage);
        }
        // The agenda goes to stdout, so a positional file is refused even though it would
        // otherwise count as the wallpaper file.
        if (!parser.positionalArguments().isEmpty())
            return failure(QStringLiteral("--events writes to stdout and takes no file: '%1'")
                               .arg(parser.positionalArguments().constFirst()),
                           usage);
    } else if (!parser.isSet(wallpaperOption)) {
        return failure(
            QStringLiteral("nothing to do: give --wallpaper, --events, --help or --version"),
            usage);
    }

    // Filled in place. For --events only year and month matter, though calendar, set and quiet are
    // still assigned their no-option values.
    WallpaperJob &job = r.job;
    const QStringList files = parser.positionalArguments();
    // "a.png b.png" fails here, naming both files, before either is checked.
    if (files.size() > 1)
        return failure(QStringLiteral("one wallpaper file only, not %1: '%2'")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral("', '"))),
                       usage);
    if (!files.isEmpty()) {
        job.file = files.first();
        // An empty name (from "--wallpaper=") or one with no written suffix such as "a.gif" is
        // refused here, before any work starts.
        if (job.file.isEmpty() || formatOf(job.file).isEmpty())
            return failure(QStringLiteral("cannot write '%1': the file name must end in .bmp, "
                                          ".png or .jpg")
                               .arg(job.file),
                           usage);
    }
    // Without --month, year and month stay 0, which the job reads as this month.
    if (parser.isSet(monthOption)) {
        const QString text = parser.value(monthOption);
        const auto month = parseMonth(text);
        if (!month)
            return failure(QStringLiteral("bad month '%1': give it as YYYY-MM, for example "
                                          "2026-12 (years 0001 to 9999)")
                               .arg(text),
                           usage);
        job.year = month->first;
        job.month = month->second;
    }
    // Without --size, sizeMode stays 0 and pixels empty, so the stored size decides.
    if (parser.isSet(sizeOption)) {
        const Size size = parseSize(parser.value(sizeOption));
        if (!size.error.isEmpty())
            return failure(size.error, usage);
        job.sizeMode = size.mode;
        job.pixels = size.pixels;
        job.screens = size.screens;
    }
    // Giving both flags is an error; with neither, the calendar is drawn.
    if (parser.isSet(calendarOption) && parser.isSet(noCalendarOption))
        return failure(QStringLiteral("--calendar and --no-calendar exclude each other: give one"),
                       usage);
    job.calendar = !parser.isSet(noCalendarOption);
    job.set = parser.isSet(setOption);
    job.quiet = parser.isSet(quietOption);
    // Events is chosen only here, after all shared checks, so a bad --month fails for --events
    // just as it does for --wallpaper.
    r.action = parser.isSet(eventsOption) ? Request::Events : Request::Wallpaper;
    return r;
}

} // namespace cli
