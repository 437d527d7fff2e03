#include "core/settings/calendar_settings.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using settings::CalendarSettings;

using Change = std::function<void(CalendarSettings &)>;
Q_DECLARE_METATYPE(settings::CalendarSettings)
Q_DECLARE_METATYPE(Change)

namespace {

// The pictures a month gets when none is stored: winter from December to February, spring in
// March and April, dusk in May and September, rain in June, the sea in July and August, autumn
// in October and November.
constexpr int Seasons[12] = {5, 5, 1, 1, 6, 2, 3, 3, 6, 4, 4, 5};

// "<prefix>1=<v1>" ... "<prefix>12=<v12>", each line ending in eol.
QByteArray monthLines(const char *prefix, const std::function<int(int)> &value,
                      const QByteArray &eol = "\n")
{
    QByteArray out;
    for (int m = 1; m <= 12; ++m)
        out += prefix + QByteArray::number(m) + '=' + QByteArray::number(value(m)) + eol;
    return out;
}

CalendarSettings record(const std::function<void(settings::MonthStyle &, int)> &month, int bold,
                        int size)
{
    CalendarSettings s;
    for (int m = 1; m <= 12; ++m)
        month(s.Months[std::size_t(m - 1)], m);
    s.Bold = std::uint8_t(bold);
    s.Size = std::uint8_t(size);
    return s;
}

// Records with every value at one end of its range, and one with a different value everywhere.
CalendarSettings lowest()
{
    return record([](settings::MonthStyle &s, int) { s = {1, 0, {0, 0, 0}}; }, 0, 2);
}
CalendarSettings highest()
{
    return record([](settings::MonthStyle &s, int) { s = {6, 4, {15, 15, 15}}; }, 1, 3);
}
CalendarSettings mixed()
{
    return record(
        [](settings::MonthStyle &s, int m) {
            s.Picture = std::int16_t(7 - (m % 6 + 1));
            s.Position = std::uint8_t(m % 5);
            s.Colors = {std::int16_t(m), std::int16_t(15 - m), std::int16_t((m * 7) % 16)};
        },
        1, 3);
}

// What a section that is there gives its missing keys: 0, where 0 is a value the program uses.
void zeroPositions(CalendarSettings &s)
{
    for (settings::MonthStyle &m : s.Months)
        m.Position = 0;
}
void zeroColors(CalendarSettings &s)
{
    for (settings::MonthStyle &m : s.Months)
        m.Colors = {0, 0, 0};
}

QByteArray fileOf(const CalendarSettings &s)
{
    return settings::applyWrites({}, settings::settingsWrites(settings::inputFrom(s)));
}

} // namespace

namespace settings {
// Failures show the settings as the file a save would write.
char *toString(const CalendarSettings &s)
{
    QByteArray text = fileOf(s) + "[OPTION] LawHolidays=" + QByteArray::number(s.LawHolidays)
        + " AutoRenew=" + QByteArray::number(s.AutoRenew) + " Today=" + QByteArray::number(s.Today);
    for (std::size_t m = 0; m < 12; ++m) {
        if (!s.Photos[m].isEmpty())
            text += " Photo" + QByteArray::number(int(m) + 1) + "=" + s.Photos[m].toUtf8();
    }
    return qstrdup(QByteArray(text).replace('\n', ' ').constData());
}
} // namespace settings

class tst_CalendarSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreTheSample()
    {
        const CalendarSettings d = settings::defaultSettings();
        for (int m = 1; m <= 12; ++m) {
            const settings::MonthStyle &s = d.Months[std::size_t(m - 1)];
            QCOMPARE(s.Picture, Seasons[m - 1]);
            QCOMPARE(s.Position, 4);
            QCOMPARE(s.Colors, (std::array<std::int16_t, 3> {0, 9, 12}));
        }
        QCOMPARE(d.Bold, 0);
        QCOMPARE(d.Size, 2);
        QCOMPARE(d.LawHolidays, 1); // the law's holidays: the program's rules get them wrong
        QCOMPARE(d.AutoRenew, 0);
        QCOMPARE(settings::readSettings(QByteArrayView()), d);
        QCOMPARE(settings::readSettings("garbage\0\xFF"_ba), d);
    }

    // The commented example file shipped with the program shows exactly the defaults.
    void exampleFileShowsTheDefaults()
    {
        QFile example(QStringLiteral(SORANO_EXAMPLE_INI));
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray text = example.readAll();
        QVERIFY(text.contains("\n;"));
        QCOMPARE(settings::readSettings(text), settings::defaultSettings());
        // Saving the defaults into it changes no byte.
        QCOMPARE(
            settings::applyWrites(
                text, settings::settingsWrites(settings::inputFrom(settings::defaultSettings()))),
            text);
    }

    // A file created from nothing: sections CG, POS, BOLD, SIZE, COLOR, keys in table order.
    void newFileLayout()
    {
        const QByteArray expected = "[CG]\n" + monthLines("", [](int m) { return Seasons[m - 1]; })
            + "\n[POS]\n" + monthLines("", [](int) { return 4; })
            + "\n[BOLD]\nBOLD=0\n\n[SIZE]\nSIZE=2\n\n[COLOR]\n"
            + monthLines("H", [](int) { return 0; }) + monthLines("D", [](int) { return 9; })
            + monthLines("Q", [](int) { return 12; });
        QCOMPARE(fileOf(settings::defaultSettings()), expected);
        QCOMPARE(settings::settingsWrites(settings::inputFrom(settings::defaultSettings())).size(),
                 62u);
    }

    void roundTrip_data()
    {
        QTest::addColumn<CalendarSettings>("saved");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("lowest, new file") << lowest() << QByteArray();
        QTest::newRow("highest, new file") << highest() << QByteArray();
        QTest::newRow("mixed, new file") << mixed() << QByteArray();
        QTest::newRow("lowest over highest") << lowest() << fileOf(highest());
        QTest::newRow("mixed over lowest") << mixed() << fileOf(lowest());
        QTest::newRow("highest over a lower-case CRLF file")
            << highest() << "[cg]\r\n1=1\r\n[color]\r\nh3=4\r\nq12=1\r\n"_ba;
    }

    // Every one of the 62 keys reads back exactly what was saved.
    void roundTrip()
    {
        QFETCH(CalendarSettings, saved);
        QFETCH(QByteArray, before);
        const QByteArray after
            = settings::applyWrites(before, settings::settingsWrites(settings::inputFrom(saved)));
        QCOMPARE(settings::readSettings(after), saved);
    }

    void readValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Change>("change");

        QTest::newRow("March colours")
            << "[COLOR]\nH3=4\nD3=1\nQ3=12\n"_ba << Change([](CalendarSettings &s) {
                   zeroColors(s);
                   s.Months[2].Colors = {4, 1, 12};
               });
        QTest::newRow("POS 5 = 0 is top left")
            << "[POS]\n5=0\n"_ba << Change([](CalendarSettings &s) { zeroPositions(s); });
        QTest::newRow("POS 5 = 4 is bottom right")
            << "[POS]\n5=4\n"_ba << Change([](CalendarSettings &s) {
                   zeroPositions(s);
                   s.Months[4].Position = 4;
               });
        QTest::newRow("any case, blanks, sign")
            << "[cg]\n 8 = +5 \n[Size]\nsize=3\n[bold]\nBold=1\n"_ba
            << Change([](CalendarSettings &s) {
                   s.Months[7].Picture = 5;
                   s.Size = 3;
                   s.Bold = 1;
               });
        QTest::newRow("minus zero")
            << "[COLOR]\nD1=-0\nD2=-1\n"_ba << Change([](CalendarSettings &s) {
                   zeroColors(s);
                   s.Months[1].Colors[1] = 9;
               });
        QTest::newRow("calendars")
            << "[OPTION]\nCalendar1=/home/a/会社.ics\nCalendarOff1=1\n"
               "Calendar8=webcal://example.org/p/secret/basic.ics\nCalendarOff8=0\n"
               "CalendarOff3=2\nCalendar9=/too/many.ics\n"_ba
            << Change([](CalendarSettings &s) {
                   s.Calendars[0] = u"/home/a/会社.ics"_s;
                   s.CalendarOff[0] = 1;
                   s.Calendars[7] = u"webcal://example.org/p/secret/basic.ics"_s;
               });
        // Unusable values fall back to their own key's default, never to 0.
        QTest::newRow("picture 0") << "[CG]\n1=0\n2=0\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("picture 7") << "[CG]\n8=7\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("beyond 16 bits")
            << "[CG]\n3=70000\n3=1\n[COLOR]\nH1=65536\n"_ba << Change([](CalendarSettings &s) {
                   zeroColors(s);
                   s.Months[0].Colors[0] = 0;
               });
        QTest::newRow("-1 for an 8-bit field")
            << "[POS]\n1=-1\n[SIZE]\nSIZE=-1\n"_ba << Change([](CalendarSettings &s) {
                   zeroPositions(s);
                   s.Months[0].Position = 4;
               });
        QTest::newRow("257 for an 8-bit field")
            << "[POS]\n2=257\n[SIZE]\nSIZE=258\n"_ba << Change([](CalendarSettings &s) {
                   zeroPositions(s);
                   s.Months[1].Position = 4;
               });
        QTest::newRow("size 0") << "[SIZE]\nSIZE=0\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("bold 2") << "[BOLD]\nBOLD=2\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("colour 16") << "[COLOR]\nQ4=16\n"_ba << Change([](CalendarSettings &s) {
            zeroColors(s);
            s.Months[3].Colors[2] = 12;
        });
        QTest::newRow("not numbers")
            << "[CG]\n1=3abc\n2=0x3\n3=3.0\n4=\n5=+\n6=--1\n7=1 2\n8=\xEF\xBC\x93\n9=+-3\n"_ba
            << Change([](CalendarSettings &) {});
        QTest::newRow("huge number")
            << "[COLOR]\nD5=99999999999999999999999999\nQ6=-9223372036854775809\n"_ba
            << Change([](CalendarSettings &s) {
                   zeroColors(s);
                   s.Months[4].Colors[1] = 9;
                   s.Months[5].Colors[2] = 12;
               });
        QTest::newRow("binary bytes, NUL")
            << "\0\xFF[CG]\n1=\0\n\x01\x02[POS]\n\0=1\n2=3\x00\n[SIZE]\r\nSIZE=3\0\n"_ba
            << Change([](CalendarSettings &) {});
        // The profile functions drop one pair of quotes around a value.
        QTest::newRow("quoted values")
            << "[SIZE]\nSIZE=\"3\"\n[BOLD]\nBOLD='1'\n[CG]\n1=\"4'\n2=\"\"5\"\"\n3=\"6\n"_ba
            << Change([](CalendarSettings &s) {
                   s.Size = 3;
                   s.Bold = 1;
               });
        QTest::newRow("100 KB line before the values")
            << QByteArray(100 * 1024, '9') + "\n[CG]\n1=2\n"_ba
            << Change([](CalendarSettings &s) { s.Months[0].Picture = 2; });
        QTest::newRow("law holidays on") << "[OPTION]\nLawHolidays=1\n"_ba
                                         << Change([](CalendarSettings &s) { s.LawHolidays = 1; });
        QTest::newRow("law holidays, any case")
            << "[option]\nLAWHOLIDAYS=1\n"_ba
            << Change([](CalendarSettings &s) { s.LawHolidays = 1; });
        QTest::newRow("law holidays off: the program's own rules")
            << "[OPTION]\nLawHolidays=0\n"_ba
            << Change([](CalendarSettings &s) { s.LawHolidays = 0; });
        QTest::newRow("law holidays off, any case")
            << "[option]\nlawholidays=0\n"_ba
            << Change([](CalendarSettings &s) { s.LawHolidays = 0; });
        // A key missing from a section that is there reads as 0, but this one keeps the law:
        // [OPTION] is there in every file that stores any other option or a photo.
        QTest::newRow("[OPTION] without the law's key")
            << "[OPTION]\nToday=1\n"_ba << Change([](CalendarSettings &s) { s.Today = 1; });
        QTest::newRow("[OPTION] empty") << "[OPTION]\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("law holidays empty")
            << "[OPTION]\nLawHolidays=\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("law holidays 2")
            << "[OPTION]\nLawHolidays=2\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("law holidays in another section")
            << "[SIZE]\nLawHolidays=1\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("law holidays off in another section")
            << "[SIZE]\nLawHolidays=0\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("auto renew on, beside another option")
            << "[OPTION]\nLawHolidays=1\nautorenew=1\n"_ba << Change([](CalendarSettings &s) {
                   s.LawHolidays = 1;
                   s.AutoRenew = 1;
               });
        QTest::newRow("auto renew 2")
            << "[OPTION]\nAutoRenew=2\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("today on") << "[OPTION]\nToday=1\n"_ba
                                  << Change([](CalendarSettings &s) { s.Today = 1; });
        QTest::newRow("today 2") << "[OPTION]\nToday=2\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("photos: two digits, any case, UTF-8, built-in number kept")
            << "[CG]\n3=4\n[option]\nPhoto03=/home/写真/海.jpg\nphoto12=/p/a b.png\n"_ba
            << Change([](CalendarSettings &s) {
                   s.Months[2].Picture = 4;
                   s.Photos[2] = u"/home/写真/海.jpg"_s;
                   s.Photos[11] = u"/p/a b.png"_s;
               });
        QTest::newRow("photo: empty, relative, one digit, another section")
            << "[OPTION]\nPhoto01=\nPhoto02=pic.jpg\nPhoto3=/a.jpg\n[CG]\nPhoto04=/b.jpg\n"_ba
            << Change([](CalendarSettings &) {});
        QTest::newRow("screen size on") << "[OPTION]\nScreenSize=1\n"_ba
                                        << Change([](CalendarSettings &s) { s.ScreenSize = 1; });
        QTest::newRow("screen size 2")
            << "[OPTION]\nScreenSize=2\n"_ba << Change([](CalendarSettings &) {});
        QTest::newRow("100 KB value") << "[CG]\n1=" + QByteArray(100 * 1024, '3')
                + "\n2=5\n"_ba << Change([](CalendarSettings &s) { s.Months[1].Picture = 5; });
    }

    // Only the keys the change names differ from the defaults.
    void readValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(Change, change);
        CalendarSettings expected = settings::defaultSettings();
        change(expected);
        QCOMPARE(settings::readSettings(text), expected);
    }

    // A key missing from an otherwise complete file reads as 0 where the program uses 0
    // (top left, black, normal weight); a picture or size of 0 does not exist and takes the
    // key's default. Every other key keeps its value.
    void missingKey_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Change>("restore");
        QTest::newRow("CG 8") << "8=6\n"_ba
                              << Change([](CalendarSettings &s) { s.Months[7].Picture = 3; });
        QTest::newRow("POS 5") << "5=4\n"_ba
                               << Change([](CalendarSettings &s) { s.Months[4].Position = 0; });
        QTest::newRow("H2") << "H2=15\n"_ba
                            << Change([](CalendarSettings &s) { s.Months[1].Colors[0] = 0; });
        QTest::newRow("D11") << "D11=15\n"_ba
                             << Change([](CalendarSettings &s) { s.Months[10].Colors[1] = 0; });
        QTest::newRow("Q7") << "Q7=15\n"_ba
                            << Change([](CalendarSettings &s) { s.Months[6].Colors[2] = 0; });
        QTest::newRow("BOLD") << "BOLD=1\n"_ba << Change([](CalendarSettings &s) { s.Bold = 0; });
        QTest::newRow("SIZE") << "SIZE=3\n"_ba << Change([](CalendarSettings &s) { s.Size = 2; });
    }

    void missingKey()
    {
        QFETCH(QByteArray, line);
        QFETCH(Change, restore);
        QByteArray text = fileOf(highest());
        const qsizetype at = text.indexOf("\n" + line);
        QVERIFY(at >= 0);
        text.remove(at + 1, line.size());
        CalendarSettings expected = highest();
        restore(expected);
        QCOMPARE(settings::readSettings(text), expected);
    }

    // An option is written on its own, in its own section; the dialog's save never writes one.
    void optionWrites()
    {
        const settings::ProfileEntry on = settings::optionWrite(settings::Field::LawHolidays, 1);
        QCOMPARE(on, (settings::ProfileEntry {"OPTION", "LawHolidays", "1"}));
        QCOMPARE(settings::optionWrite(settings::Field::LawHolidays, 0).value, "0"_ba);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 settings::optionWrite(settings::Field::LawHolidays, 2));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 settings::optionWrite(settings::Field::LawHolidays, -1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 settings::optionWrite(settings::Field::Bold, 1));

        const QByteArray file = settings::applyWrites(fileOf(mixed()), {on});
        CalendarSettings expected = mixed();
        expected.LawHolidays = 1;
        QCOMPARE(settings::readSettings(file), expected);
        // The dialog's save over it keeps the option.
        const QByteArray resaved
            = settings::applyWrites(file, settings::settingsWrites(settings::inputFrom(lowest())));
        QVERIFY(resaved.endsWith("\n[OPTION]\nLawHolidays=1\n"));
        QCOMPARE(settings::readSettings(resaved).LawHolidays, 1);

        // Turning the law off is written as 0, which is what keeps it off.
        const QByteArray off
            = settings::applyWrites(file, {settings::optionWrite(settings::Field::LawHolidays, 0)});
        QVERIFY(off.endsWith("\n[OPTION]\nLawHolidays=0\n"));
        QCOMPARE(settings::readSettings(off).LawHolidays, 0);

        CalendarSettings set;
        settings::setOption(set, settings::Field::LawHolidays, 0);
        QCOMPARE(set.LawHolidays, 0);
        settings::setOption(set, settings::Field::LawHolidays, 1);
        QCOMPARE(set.LawHolidays, 1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 settings::setOption(set, settings::Field::Size, 3));
        QCOMPARE(set.Size, 0);
    }

    // A photo's path comes back as it was saved: however long, a space at its end, quotes,
    // and over an earlier value that had blanks after it.
    void photoPathsKeptWhole_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("path");
        QTest::newRow("ends in a space") << QByteArray() << u"/photos/夏 "_s;
        QTest::newRow("2000 bytes") << QByteArray() << u"/"_s + QString(1999, u'a');
        QTest::newRow("quoted name") << QByteArray() << u"/photos/\"red\""_s;
        QTest::newRow("over blanks")
            << "[OPTION]\r\nPhoto03=/old.png   \r\nToday=1\r\n"_ba << u"/new.png"_s;
        QTest::newRow("over a space ending") << "[OPTION]\nPhoto03=/old \n"_ba << u"/old"_s;
    }

    void photoPathsKeptWhole()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, path);
        settings::SettingsInput in = settings::inputFrom(settings::readSettings(before));
        in.Photos[2] = path;
        const QByteArray file = settings::applyWrites(before, settings::photoWrites(in));
        const CalendarSettings read = settings::readSettings(file);
        QCOMPARE(read.Photos[2], path);
        if (before.contains("Today=1"))
            QCOMPARE(read.Today, 1);
        // Saved again unchanged, the file stays as it is.
        QCOMPARE(settings::applyWrites(file, settings::photoWrites(settings::inputFrom(read))),
                 file);
    }

    // The calendars' save writes each place's location whole and its mark; an empty place
    // empties keys that are there and adds none.
    void calendarWrites()
    {
        CalendarSettings s = settings::defaultSettings();
        s.Calendars[1] = u"https://example.org/cal.ics "_s;
        s.CalendarOff[1] = 1;
        const QByteArray before = "[OPTION]\nCalendar1=/old.ics\nCalendarOff1=1\n"_ba;
        const QByteArray file = settings::applyWrites(before, settings::calendarWrites(s));
        QCOMPARE(file,
                 "[OPTION]\nCalendar1=\nCalendarOff1=0\nCalendar2=https://example.org/cal.ics "
                 "\nCalendarOff2=1\n"_ba);
        const CalendarSettings read = settings::readSettings(file);
        QCOMPARE(read.Calendars, s.Calendars);
        QCOMPARE(read.CalendarOff, s.CalendarOff);
        // Nothing is added to a file without calendars.
        QCOMPARE(settings::applyWrites("[CG]\n1=2\n"_ba,
                                       settings::calendarWrites(settings::defaultSettings())),
                 "[CG]\n1=2\n"_ba);
    }

    // A photo's path in bytes that are not UTF-8 (a folder named in Shift_JIS, a name in Latin-1)
    // is read as a photo and saved back byte for byte, into the file it came from and into a
    // new one.
    void photoPathBytesKept_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("Latin-1 name") << "/photos/caf\xE9.jpg"_ba;
        QTest::newRow("Shift_JIS folder") << "/\x8E\xCA\x90\x5E/12\x8C\x8E.png"_ba;
        QTest::newRow("cut short, ends in a space") << "/p/\xE3\x81 "_ba;
        QTest::newRow("U+FFFD's own bytes") << "/p/caf\xEF\xBF\xBD.jpg"_ba;
    }
    void photoPathBytesKept()
    {
        QFETCH(QByteArray, path);
        const QByteArray file = "[OPTION]\r\nPhoto03=" + path + "\r\nToday=1\r\n";
        const CalendarSettings read = settings::readSettings(file);
        QVERIFY(!read.Photos[2].isEmpty());
        QCOMPARE(settings::applyWrites(file, settings::photoWrites(settings::inputFrom(read))),
                 file);
        const QByteArray fresh
            = settings::applyWrites(QByteArray(), settings::photoWrites(settings::inputFrom(read)));
        QVERIFY2(fresh.contains("\nPhoto03=" + path + '\n'), fresh.constData());
    }

    // A byte that is not UTF-8 and U+FFFD, which Qt's UTF-8 reading would make of it, name two
    // photos.
    void photoPathsThatQtWouldConfuse()
    {
        const CalendarSettings latin1
            = settings::readSettings("[OPTION]\nPhoto01=/caf\xE9.jpg\n"_ba);
        const CalendarSettings replaced
            = settings::readSettings("[OPTION]\nPhoto01=/caf\xEF\xBF\xBD.jpg\n"_ba);
        QCOMPARE(replaced.Photos[0], u"/caf\uFFFD.jpg"_s);
        QVERIFY(!latin1.Photos[0].isEmpty());
        QVERIFY(latin1.Photos[0] != replaced.Photos[0]);
    }

    // The dialog's save writes a photo's path after the 62 keys, empties a photo key that is there
    // and adds none for a built-in picture; the built-in numbers stay as they were written.
    void photoWrites()
    {
        settings::SettingsInput in = settings::inputFrom(mixed());
        in.Photos[0] = u"/photos/冬.jpg"_s;
        const std::vector<settings::ProfileEntry> w = settings::photoWrites(in);
        QCOMPARE(w.size(), 12u);
        QCOMPARE(w[0],
                 (settings::ProfileEntry {"OPTION", "Photo01", "/photos/冬.jpg"_ba, false, true}));
        QCOMPARE(w[11], (settings::ProfileEntry {"OPTION", "Photo12", "", true, true}));

        const QByteArray before = "[OPTION]\nLawHolidays=1\nPhoto05=/old.png\n"_ba;
        QByteArray file = settings::applyWrites(before, settings::settingsWrites(in));
        file = settings::applyWrites(file, w);
        QVERIFY2(
            file.startsWith("[OPTION]\nLawHolidays=1\nPhoto05=\nPhoto01=/photos/冬.jpg\n\n[CG]"_ba),
            file.constData());
        CalendarSettings expected = mixed();
        expected.LawHolidays = 1;
        expected.Photos[0] = u"/photos/冬.jpg"_s;
        QCOMPARE(settings::readSettings(file), expected);

        // A photo written into a file without [OPTION] makes the section, without the law's key:
        // the holidays stay the law's.
        const QByteArray withPhoto = settings::applyWrites(fileOf(mixed()), w);
        QVERIFY(withPhoto.contains("\n[OPTION]\nPhoto01="));
        QVERIFY(!withPhoto.contains("LawHolidays"));
        QCOMPARE(settings::readSettings(withPhoto).LawHolidays, 1);

        // Nobody's photos: the file a save makes is the one it always made.
        const settings::SettingsInput none = settings::inputFrom(mixed());
        QCOMPARE(settings::applyWrites(fileOf(mixed()), settings::photoWrites(none)),
                 fileOf(mixed()));
    }

    // The picture text goes into the file as it stands; numbers as plain decimal.
    void writesTakeTheDialogsValues()
    {
        settings::SettingsInput in = settings::inputFrom(settings::defaultSettings());
        in.Pictures[0] = QStringLiteral("3");
        in.Pictures[1] = QStringLiteral(" 5 ");
        in.Pictures[2] = QStringLiteral("三");
        in.Positions[11] = -1; // a box with no item chosen
        in.HolidayColors[11] = 15;
        in.Size = 3;
        const std::vector<settings::ProfileEntry> w = settings::settingsWrites(in);
        QCOMPARE(w[0], (settings::ProfileEntry {"CG", "1", "3"}));
        QCOMPARE(w[1], (settings::ProfileEntry {"CG", "2", " 5 "}));
        QCOMPARE(w[2], (settings::ProfileEntry {"CG", "3", "三"_ba}));
        QCOMPARE(w[23], (settings::ProfileEntry {"POS", "12", "-1"}));
        QCOMPARE(w[24], (settings::ProfileEntry {"BOLD", "BOLD", "0"}));
        QCOMPARE(w[25], (settings::ProfileEntry {"SIZE", "SIZE", "3"}));
        QCOMPARE(w[26], (settings::ProfileEntry {"COLOR", "H1", "0"}));
        QCOMPARE(w[38], (settings::ProfileEntry {"COLOR", "D1", "9"}));
        QCOMPARE(w[61], (settings::ProfileEntry {"COLOR", "Q12", "15"}));

        // Read back: usable texts give their number, the rest their month's default.
        const CalendarSettings read = settings::readSettings(settings::applyWrites({}, w));
        QCOMPARE(read.Months[0].Picture, 3);
        QCOMPARE(read.Months[1].Picture, 5);
        QCOMPARE(read.Months[2].Picture, Seasons[2]);
        QCOMPARE(read.Months[11].Position, 4);
        QCOMPARE(read.Months[11].Colors[2], 15);
        QCOMPARE(read.Size, 3);
    }

    // A save changes the values of the 62 keys and nothing else: other sections, unknown keys,
    // comments, blank lines and CRLF stay byte for byte; a missing key is added after the last
    // entry of its section.
    void saveKeepsEverythingElse()
    {
        const auto file = [](const CalendarSettings &s, bool withQ12) {
            const auto month = [&s](int m) -> const settings::MonthStyle & {
                return s.Months[std::size_t(m - 1)];
            };
            QByteArray q = monthLines(
                "Q", [&](int m) { return month(m).Colors[2]; }, "\r\n");
            if (!withQ12)
                q.chop(q.size() - q.indexOf("Q12="));
            return "; Sorano settings\r\n\r\n[Other]\r\nkeep = me\r\n\r\n[cg]\r\n"
                + monthLines(
                       "", [&](int m) { return month(m).Picture; }, "\r\n")
                + "unknown=1\r\n\r\n; where the calendar sits\r\n[POS]\r\n"
                + monthLines(
                       "", [&](int m) { return month(m).Position; }, "\r\n")
                + "[BOLD]\r\nBOLD=" + QByteArray::number(s.Bold) + "\r\n[SIZE]\r\nSIZE="
                + QByteArray::number(s.Size) + "\r\n[COLOR]\r\n; weekdays\r\n"
                + monthLines(
                       "H", [&](int m) { return month(m).Colors[0]; }, "\r\n")
                + monthLines(
                       "D", [&](int m) { return month(m).Colors[1]; }, "\r\n")
                + q + "\r\n; the end\r\n[Tail]\r\nx=\xFF\0y\r\n"_ba;
        };
        const QByteArray before = file(lowest(), false);
        const QByteArray after
            = settings::applyWrites(before, settings::settingsWrites(settings::inputFrom(mixed())));
        QCOMPARE(after, file(mixed(), true));
    }
};

QTEST_APPLESS_MAIN(tst_CalendarSettings)
#include "tst_calendar_settings.moc"
