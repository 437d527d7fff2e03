// The command line read into the job it asks for, without running it: a pure function of the
// arguments, so every reading is checked here field by field.
#include "core/cli/arguments.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers the job type with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// a whole job as one data column.
Q_DECLARE_METATYPE(cli::WallpaperJob)

namespace {

// Builds the expected job for a row with only the file set. Every other field keeps WallpaperJob's
// own default, so each row states just the fields its arguments change.
cli::WallpaperJob job(const QString &file = {})
{
    cli::WallpaperJob j;
    j.file = file;
    return j;
}

} // namespace

class tst_Arguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wallpaperJobs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<cli::WallpaperJob>("expected");

        // A bare --wallpaper is expected to give an empty file and every field at its default.
        QTest::newRow("no file: kabe.bmp, this month, the stored size")
            << QStringList {u"--wallpaper"_s} << job();
        // j is reused across rows. Each later row starts again from job(...), so fields set for an
        // earlier row never carry over.
        cli::WallpaperJob j = job(u"a.png"_s);
        j.year = 2027;
        j.month = 2;
        // 800x600 is one of the fixed sizes. It sets sizeMode to 2 and leaves pixels empty;
        // 1024x768 gives 3 in the next row.
        j.sizeMode = 2;
        QTest::newRow("month and 800x600")
            << QStringList {u"--wallpaper"_s, u"a.png"_s,  u"--month"_s,
                            u"2027-02"_s,     u"--size"_s, u"800x600"_s}
            << j;
        j = job(u"c.JPG"_s);
        j.sizeMode = 3;
        QTest::newRow("--wallpaper=FILE, upper-case X")
            << QStringList {u"--wallpaper=c.JPG"_s, u"--size"_s, u" 1024X768 "_s} << j;
        j = job(u"w.bmp"_s);
        // A size that is not a fixed mode leaves sizeMode at its default and carries the pixels
        // instead.
        j.pixels = QSize(1280, 720);
        QTest::newRow("any size") << QStringList {u"--wallpaper"_s, u"w.bmp"_s, u"--size"_s,
                                                  u"1280x720"_s}
                                  << j;
        j = job(u"edge.bmp"_s);
        // 16384 is the largest side allowed and 480 the smallest height. 16384 × 480 = 7,864,320
        // pixels, which is well under the 40-megapixel cap named in the mistakes rows.
        j.pixels = QSize(16384, 480);
        QTest::newRow("the largest and smallest sides")
            << QStringList {u"--wallpaper"_s, u"edge.bmp"_s, u"--size"_s, u"16384x480"_s} << j;
        j = job();
        j.screens = true;
        j.set = true;
        j.quiet = true;
        // --quiet before --wallpaper shows that option order does not matter. The value Screen
        // sets screens rather than a size mode.
        QTest::newRow("every screen, set, quietly")
            << QStringList {u"--quiet"_s, u"--wallpaper"_s, u"--size"_s, u"Screen"_s, u"--set"_s}
            << j;
        j = job(u"alone.jpeg"_s);
        j.calendar = false;
        QTest::newRow("picture alone")
            << QStringList {u"--wallpaper"_s, u"alone.jpeg"_s, u"--no-calendar"_s} << j;
        j = job(u"file.bmp"_s);
        // "0001" is read as year 1, while "0000" is refused below. A file given after the options
        // is still taken as the output file.
        j.year = 1;
        j.month = 12;
        QTest::newRow("the file after the options, year 0001")
            << QStringList {u"--wallpaper"_s, u"--month"_s, u"0001-12"_s, u"file.bmp"_s} << j;
    }

    void wallpaperJobs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(cli::WallpaperJob, expected);
        // The program name goes first because parseArguments reads the whole list as argv would
        // give it.
        const cli::Request r = cli::parseArguments(QStringList {u"sorano"_s} + arguments);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.action, cli::Request::Wallpaper);
        // The fields are compared one by one so that a failure names the field that differs. The
        // equality check afterwards confirms that operator== agrees.
        QCOMPARE(r.job.file, expected.file);
        QCOMPARE(r.job.year, expected.year);
        QCOMPARE(r.job.month, expected.month);
        QCOMPARE(r.job.sizeMode, expected.sizeMode);
        QCOMPARE(r.job.pixels, expected.pixels);
        QCOMPARE(r.job.screens, expected.screens);
        QCOMPARE(r.job.calendar, expected.calendar);
        QCOMPARE(r.job.set, expected.set);
        QCOMPARE(r.job.quiet, expected.quiet);
        QVERIFY(r.job == expected);
    }

    // Wrong command lines: one line that says what is wrong.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errorStart");

        QTest::newRow("unknown option")
            << QStringList {u"--wallpaper"_s, u"--colour"_s} << u"Unknown option 'colour'."_s;
        QTest::newRow("nothing asked") << QStringList {u"e.bmp"_s} << u"nothing to do"_s;
        QTest::newRow("month 13") << QStringList {u"--wallpaper"_s, u"--month"_s, u"2026-13"_s}
                                  << u"bad month '2026-13': give it as YYYY-MM"_s;
        QTest::newRow("year 0") << QStringList {u"--wallpaper"_s, u"--month"_s, u"0000-01"_s}
                                << u"bad month '0000-01'"_s;
        QTest::newRow("month without a dash")
            << QStringList {u"--wallpaper"_s, u"--month"_s, u"202612"_s} << u"bad month '202612'"_s;
        QTest::newRow("unknown size") << QStringList {u"--wallpaper"_s, u"--size"_s, u"big"_s}
                                      << u"unknown size 'big': use 800x600"_s;
        QTest::newRow("a side too small")
            << QStringList {u"--wallpaper"_s, u"--size"_s, u"639x480"_s}
            << u"size 639x480 is out of range"_s;
        QTest::newRow("a side too large")
            << QStringList {u"--wallpaper"_s, u"--size"_s, u"16385x900"_s}
            << u"size 16385x900 is out of range"_s;
        // Each side of 8192x8192 is in range, but the image is 67,108,864 pixels, over the
        // 40-megapixel cap. So the whole message is checked, limits included.
        QTest::newRow("too many pixels")
            << QStringList {u"--wallpaper"_s, u"--size"_s, u"8192x8192"_s}
            << u"size 8192x8192 is out of range: a wallpaper is 640x480 to 16384 on a side, 40 "
               "megapixels at most"_s;
        // Six digits are not read as a size at all. The error is therefore "unknown size", not
        // "out of range".
        QTest::newRow("six digits") << QStringList {u"--wallpaper"_s, u"--size"_s, u"100000x900"_s}
                                    << u"unknown size '100000x900'"_s;
        QTest::newRow("format not written") << QStringList {u"--wallpaper"_s, u"e.gif"_s}
                                            << u"cannot write 'e.gif': the file name must end"_s;
        // "--wallpaper=" with nothing after it yields an empty file name, which is refused. A bare
        // --wallpaper, by contrast, is accepted.
        QTest::newRow("empty file name") << QStringList {u"--wallpaper="_s} << u"cannot write ''"_s;
        QTest::newRow("two files") << QStringList {u"--wallpaper"_s, u"e.bmp"_s, u"f.bmp"_s}
                                   << u"one wallpaper file only, not 2: 'e.bmp', 'f.bmp'"_s;
        QTest::newRow("calendar and not")
            << QStringList {u"--wallpaper"_s, u"--calendar"_s, u"--no-calendar"_s}
            << u"--calendar and --no-calendar exclude each other"_s;
    }

    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorStart);
        const cli::Request r = cli::parseArguments(QStringList {u"sorano"_s} + arguments);
        QCOMPARE(r.action, cli::Request::Error);
        // Only the start of the message is fixed. It must stay on one line, and the usage text
        // comes with every error.
        QVERIFY2(r.error.startsWith(errorStart), qPrintable(r.error));
        QVERIFY(!r.error.contains(u'\n'));
        QVERIFY(r.usage.contains(u"--wallpaper"_s));
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::newRow("--help") << QStringList {u"--help"_s} << int(cli::Request::Help);
        // -h wins over a job given alongside it.
        QTest::newRow("-h with a job")
            << QStringList {u"--wallpaper"_s, u"-h"_s} << int(cli::Request::Help);
        QTest::newRow("--version") << QStringList {u"--version"_s} << int(cli::Request::Version);
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        const cli::Request r = cli::parseArguments(QStringList {u"sorano"_s} + arguments);
        QCOMPARE(int(r.action), action);
        // Help and version alike carry usage text that lists every wallpaper option.
        for (const char *option :
             {"--wallpaper", "--month", "--size", "--no-calendar", "--set", "--quiet"})
            QVERIFY2(r.usage.contains(QString::fromLatin1(option)), option);
    }
};

// No GUI application is created, so the parsing is checked without any display.
QTEST_GUILESS_MAIN(tst_Arguments)
#include "tst_arguments.moc"
