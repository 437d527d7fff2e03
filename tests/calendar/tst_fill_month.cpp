/*
 * Tests the month grid fill: each test writes year and month texts into a frmCal window's
 * selectors, calls modSystem::FillMonth, then checks cells 0 to 37 of Dy (caption, colour,
 * tooltip), the header labels and the CurYear and CurMonth globals. init resets program state and
 * sets the month table, the three colours and the holiday rule flag before it builds a fresh
 * window; cleanup destroys it, so every test function starts from the same settings. Many tests
 * fill May 2004 first so every cell holds text, which makes leftovers visible after the second
 * fill. The failure tests snapshot the grid with GridState and require it unchanged after
 * FillMonth throws.
 */
#include "core/appearance/palette.h"
#include "core/toolkit/errors.h"
#include "support/program_state.h"
#include "ui/calendar/fill_month.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Index 0 is unused so a month number indexes it directly. February holds 28; the monthDaysTable
// rows show a leap February still reaching 29 even when the table holds 0 for it.
constexpr std::array<int, 13> StartupMonthDays {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Weekday dark blue, Saturday light blue, holiday light red: all three tell apart.
constexpr int W = 1, S = 9, H = 12;

// What the grid shows: each cell's caption and colour.
struct GridState
{
    // One entry per cell in Dy order; a blank cell has an empty caption.
    QStringList captions;
    // Compared as palette colours, so two indices mapping to the same colour would compare equal.
    QList<QColor> colors;
    // The defaulted comparison checks both lists element by element, so any changed caption or
    // colour in any cell breaks equality.
    bool operator==(const GridState &) const = default;
};

// Snapshots captions and colours of every cell, but not tooltips, so that a failed fill can be
// shown to leave the grid untouched.
GridState gridState(frmCal &cal)
{
    GridState s;
    for (toolkit::Label *cell : cal.Dy) {
        s.captions << cell->Caption();
        s.colors << cell->ForeColor();
    }
    return s;
}

// Returns the last checked index between items.lower() and items.upper() inclusive, or -1 when
// none is checked. It also counts the marks through count, which lets a caller tell one mark from
// a stale second one.
int checkedIndex(const frmPop::Items &items, int *count)
{
    int index = -1;
    *count = 0;
    for (int i = items.lower(); i <= items.upper(); ++i) {
        if (items(i).Checked()) {
            index = i;
            ++*count;
        }
    }
    return index;
}

} // namespace

// Owns one frmCal per test function, created in init and released in cleanup.
class TestFillMonth : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;

    // Both texts must be set before the call because FillMonth reads the year and month from the
    // selectors, not from arguments.
    void show(const QString &year, const QString &month)
    {
        cal->cboYear->setText(year);
        cal->cboMonth->setText(month);
        modSystem::FillMonth();
    }

private Q_SLOTS:
    void init()
    {
        // Reset first so the assignments below override whatever resetState installs.
        fixture::resetState();
        // Restored each time because monthDaysTable overwrites every entry of the table.
        modSystem::MonthDays = StartupMonthDays;
        modSystem::WeekdayColor = W;
        modSystem::SaturdayColor = S;
        modSystem::HolidayColor = H;
        // The rows below follow the program's own rules; holidayRules sets either.
        modSystem::CalendarSettings.LawHolidays = 0;
        // Built after the settings are in place, so the new window starts from the reset state.
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
    }

    void cleanup() { cal.reset(); }

    // The grid puts Sunday in column 0 and day d of a month whose 1st falls in column c into cell
    // c + d - 1. May 2004 starts on Saturday (c = 6), so its 31st lands in cell 6 + 31 - 1 = 36.
    void cells_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("color"); // -1 for a blank cell

        auto row = [](const char *name, const char *y, const char *m, int cell, const char *caption,
                      int color) {
            QTest::newRow(name) << QString::fromLatin1(y) << QString::fromLatin1(m) << cell
                                << QString::fromLatin1(caption) << color;
        };
        // Cell 5 comes before the Saturday 1st in cell 6, so it must be blank.
        row("May 2004, blank before day 1", "2004", "05", 5, "", -1);
        row("May 2004, Saturday 1st", "2004", "05", 6, "01", S);
        // A plain Sunday takes the holiday colour, not the weekday one.
        row("May 2004, Sunday 2nd", "2004", "05", 7, "02", H);
        row("May 2004, holiday 3rd", "2004", "05", 8, "03", H);
        row("May 2004, 4th", "2004", "05", 9, "04", W);
        row("May 2004, holiday 5th", "2004", "05", 10, "05", H);
        // 9 May 2004 is in cell 6 + 9 - 1 = 14, a Sunday column, hence H.
        row("May 2004, 9th", "2004", "05", 14, "09", H);
        row("May 2004, 10th", "2004", "05", 15, "10", W);
        row("May 2004, Monday 31st in cell 36", "2004", "05", 36, "31", W);
        row("May 2004, cell 37", "2004", "05", 37, "", -1);
        row("Feb 2009, Sunday 1st in cell 0", "2009", "02", 0, "01", H);
        // 11 February 2009 falls in cell 0 + 11 - 1 = 10, a Wednesday, and is still coloured as a
        // holiday.
        row("Feb 2009, holiday on a Wednesday", "2009", "02", 10, "11", H);
        row("Feb 2009, Saturday 28th", "2009", "02", 27, "28", S);
        row("Feb 2009, blank after", "2009", "02", 28, "", -1);
        // 15 September 2001 is a Saturday, and the holiday colour wins over the Saturday colour.
        row("Sep 2001, Saturday holiday", "2001", "09", 20, "15", H);
        row("Sep 2001, Sunday holiday", "2001", "09", 28, "23", H);
        // The 23rd is a Sunday holiday, so the Monday after it takes the holiday colour as well.
        row("Sep 2001, Monday after it", "2001", "09", 29, "24", H);
        row("Sep 2001, Tuesday", "2001", "09", 30, "25", W);
        row("Nov 2001, Saturday holiday", "2001", "11", 6, "03", H);
        row("Nov 2001, Saturday", "2001", "11", 13, "10", S);
        // February 2000 starts in cell 2, so the 29th sits in cell 30, a Tuesday.
        row("Feb 2000, leap day", "2000", "02", 30, "29", W);
        row("Feb 2004, leap day", "2004", "02", 28, "29", H);
        // February 2100 starts in cell 1 and has 28 days, so cell 29 stays blank.
        row("Feb 2100, no leap day", "2100", "02", 29, "", -1);
        row("Feb 2003, no leap day", "2003", "02", 34, "", -1);
        // 3 May 2009 is a Sunday holiday, so Monday the 4th is coloured as a holiday.
        row("May 2009, substitute Monday", "2009", "05", 8, "04", H);
        // 5 May is a holiday, but a Wednesday after it is not, so only a Monday follows a Sunday
        // holiday.
        row("May 2009, Wednesday after a holiday", "2009", "05", 10, "06", W);
    }

    // Besides the cell, the fill must store the parsed year and month in CurYear and CurMonth.
    void cells()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, cell);
        QFETCH(QString, caption);
        QFETCH(int, color);
        // A month with every cell written first, so blanks must be cleared, not left over.
        show(QStringLiteral("2004"), QStringLiteral("05"));
        show(year, month);
        QCOMPARE(cal->Dy(cell)->Caption(), caption);
        if (color >= 0)
            QCOMPARE(cal->Dy(cell)->ForeColor(), palette::color(color));
        QCOMPARE(modSystem::CurYear, year.toInt());
        QCOMPARE(modSystem::CurMonth, month.toInt());
    }

    // September 2026 under either rule set: each day's colour and the name on its number. May
    // comes first, with 憲法記念日 in the cell that 6 September (a plain Sunday) takes, so a
    // name left over would show.
    void holidayRules_data()
    {
        QTest::addColumn<bool>("law");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("tip");
        // Rows are named "law" or "program" plus the day, so each rule set's rows stay apart in
        // the output.
        auto row = [](bool law, int day, int color, const char *tip) {
            QTest::addRow("%s, %d Sep 2026", law ? "law" : "program", day)
                << law << day << color << QString::fromUtf8(tip);
        };
        // Under the program's rules 15 September is fixed and the 21st and 22nd are working days.
        // Under the law the third Monday, the 21st, is 敬老の日, and the 22nd lies between two
        // holidays.
        row(false, 5, S, "");
        row(false, 6, H, "");
        row(false, 15, H, "敬老の日");
        row(false, 21, W, "");
        row(false, 22, W, "");
        row(false, 23, H, "秋分の日");
        row(true, 5, S, "");
        row(true, 6, H, "");
        row(true, 15, W, "");
        row(true, 21, H, "敬老の日");
        row(true, 22, H, "国民の休日");
        row(true, 23, H, "秋分の日");
    }

    void holidayRules()
    {
        QFETCH(bool, law);
        QFETCH(int, day);
        QFETCH(int, color);
        QFETCH(QString, tip);
        // The flag must be set before each fill because FillMonth reads it at fill time.
        modSystem::CalendarSettings.LawHolidays = law ? 1 : 0;
        show(QStringLiteral("2026"), QStringLiteral("05"));
        // May 2026 starts on Friday (cell 5), so 3 May is in cell 7. This proves the name is
        // present before September reuses the cell.
        QCOMPARE(cal->Dy(7)->toolTip(), QStringLiteral("憲法記念日"));
        show(QStringLiteral("2026"), QStringLiteral("09"));
        const int cell = 2 + day - 1; // the 1st is a Tuesday
        // Example: 15 September goes to cell 2 + 15 - 1 = 16, with caption "15".
        QCOMPARE(cal->Dy(cell)->Caption(), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        QCOMPARE(cal->Dy(cell)->ForeColor(), palette::color(color));
        QCOMPARE(cal->Dy(cell)->toolTip(), tip);
    }

    // The holidays a settings file gives the window, read as the program reads it: the law's
    // unless the file says LawHolidays=0. The program's own rules keep 23 December 2026 (a
    // Wednesday) as 天皇誕生日 and make 23 February 2027 (a Tuesday) a working day.
    void holidaysOfTheSettingsFile_data()
    {
        // A null array means no file is written; an empty but non-null one would still create the
        // file.
        QTest::addColumn<QByteArray>("file"); // null: no file at all
        QTest::addColumn<bool>("law");
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("a file without [OPTION]") << QByteArray("[SIZE]\nSIZE=3\n") << true;
        QTest::newRow("[OPTION] without the key")
            << QByteArray("[SIZE]\nSIZE=3\n[OPTION]\nToday=1\n") << true;
        QTest::newRow("LawHolidays=1") << QByteArray("[OPTION]\nLawHolidays=1\n") << true;
        // The section and key are written in lower case here, so they must be matched without
        // regard to case.
        QTest::newRow("LawHolidays=0 keeps the own rules")
            << QByteArray("[option]\nlawholidays=0\n") << false;
    }
    void holidaysOfTheSettingsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, law);
        // Each row gets its own empty directory, so a file from an earlier row cannot be read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // AppDir ends with a separator, and the file is created directly inside the directory as
        // Sorano.ini.
        modSystem::AppDir = dir.path() + QDir::separator();
        if (!file.isNull()) {
            QFile ini(dir.filePath(QStringLiteral("Sorano.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The whole content must be written before LoadSettings reads the file.
            QCOMPARE(ini.write(file), file.size());
        }
        modSystem::LoadSettings();
        // The menu item's check mark shows which rule set the settings loaded.
        QCOMPARE(frmPop::instance().m101(frmPop::LawHolidaysItem).Checked(), law);

        show(QStringLiteral("2026"), QStringLiteral("12"));
        // December 2026 starts on Tuesday (cell 2), so the 23rd is cell 24.
        QCOMPARE(cal->Dy(2 + 23 - 1)->Caption(), QStringLiteral("23"));
        QCOMPARE(cal->Dy(2 + 23 - 1)->ForeColor(), palette::color(law ? W : H));
        QCOMPARE(cal->Dy(2 + 23 - 1)->toolTip(), law ? QString() : QStringLiteral("天皇誕生日"));
        show(QStringLiteral("2027"), QStringLiteral("02"));
        // February 2027 starts on Monday (cell 1), so the 23rd is cell 23.
        QCOMPARE(cal->Dy(1 + 23 - 1)->Caption(), QStringLiteral("23"));
        QCOMPARE(cal->Dy(1 + 23 - 1)->ForeColor(), palette::color(law ? H : W));
        QCOMPARE(cal->Dy(1 + 23 - 1)->toolTip(), law ? QStringLiteral("天皇誕生日") : QString());
        // Outside 1949..2099 the own rules hold either way: 23 December 2100 is 天皇誕生日.
        show(QStringLiteral("2100"), QStringLiteral("12"));
        // December 2100 starts on Wednesday (cell 3), so the 23rd is cell 25; the name must appear
        // even when law is true.
        QCOMPARE(cal->Dy(3 + 23 - 1)->toolTip(), QStringLiteral("天皇誕生日"));
    }

    // Blank cells carry no name either, even where the month before had one.
    void blankCellsHaveNoName()
    {
        // December 2018 starts on Saturday (cell 6), putting the 23rd and 24th in cells 28 and 29,
        // both with names.
        show(QStringLiteral("2018"), QStringLiteral("12"));
        QCOMPARE(cal->Dy(28)->toolTip(), QStringLiteral("天皇誕生日"));
        QCOMPARE(cal->Dy(29)->toolTip(), QStringLiteral("振替休日"));
        // February 2009 fills cells 0 to 27 exactly, so cells 28 to 37 are blank and must have
        // lost the December tooltips.
        show(QStringLiteral("2009"), QStringLiteral("02"));
        for (int i = 28; i <= 37; ++i)
            QCOMPARE(cal->Dy(i)->toolTip(), QString());
    }

    // Every caption of a month: blanks, then "01" upwards in consecutive cells, then blanks.
    void captions_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");
        // firstCell is the weekday column of the 1st, 0 for Sunday.
        QTest::newRow("May 2004") << "2004"
                                  << "05" << 6 << 31;
        QTest::newRow("Feb 2009") << "2009"
                                  << "02" << 0 << 28;
        QTest::newRow("Feb 2000") << "2000"
                                  << "02" << 2 << 29;
        QTest::newRow("Feb 2100") << "2100"
                                  << "02" << 1 << 28;
        // These two rows are the ends of the accepted year range; badSelectorText shows that years
        // 0 and 10000 are refused.
        QTest::newRow("Dec 9999") << "9999"
                                  << "12" << 3 << 31;
        // A one-digit month and year read as January of year 1, whose 1st falls on a Monday here.
        QTest::newRow("Jan 1") << "1"
                               << "1" << 1 << 31;
    }

    void captions()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        show(QStringLiteral("2004"), QStringLiteral("05"));
        show(year, month);
        for (int i = 0; i <= 37; ++i) {
            // Example: May 2004 with firstCell 6 gives cell 6 day 1 ("01") and cell 37 day 32,
            // which is past 31 and so blank.
            const int day = i - firstCell + 1;
            const QString expected = (day >= 1 && day <= days)
                ? QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'))
                : QString();
            QCOMPARE(cal->Dy(i)->Caption(), expected);
        }
    }

    // Header 0 is the Sunday column and takes the holiday colour; header 6 is Saturday and takes
    // the Saturday colour.
    void headers()
    {
        show(QStringLiteral("2004"), QStringLiteral("05"));
        QCOMPARE(cal->lblMon(0)->ForeColor(), palette::color(H));
        QCOMPARE(cal->lblMon(6)->ForeColor(), palette::color(S));
    }

    // The selector texts the user can pick or type, and how they read.
    void selectorTexts_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("list entries") << "2004"
                                      << "05";
        // Each row must read as 2004 and 5, so leading zeros, surrounding blanks and full-width
        // forms are all accepted.
        QTest::newRow("no leading zero") << "2004"
                                         << "5";
        QTest::newRow("blanks") << " 2004 "
                                << " 5";
        QTest::newRow("zeros") << "02004"
                               << "005";
        // As a Japanese input method types them.
        QTest::newRow("full-width digits") << QStringLiteral("２００４") << QStringLiteral("０５");
        // U+3000, the full-width blank, counts as a blank here as well.
        QTest::newRow("full-width blank") << QStringLiteral("　2004") << QStringLiteral("５");
    }

    void selectorTexts()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        show(year, month);
        QCOMPARE(modSystem::CurYear, 2004);
        QCOMPARE(modSystem::CurMonth, 5);
        QCOMPARE(cal->Dy(6)->Caption(), QStringLiteral("01"));
        QCOMPARE(cal->Dy(36)->Caption(), QStringLiteral("31"));
    }

    // A text that names no month fails before any cell changes.
    void badSelectorText_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("design-time text") << "Combo1"
                                          << "Combo1";
        QTest::newRow("letters as month") << "2009"
                                          << "abc";
        QTest::newRow("decimal month") << "2009"
                                       << "5.6";
        QTest::newRow("month 13") << "2009"
                                  << "13";
        QTest::newRow("month 0") << "2009"
                                 << "0";
        QTest::newRow("empty month") << "2009"
                                     << "";
        // Years outside 1 to 9999 fail, like months outside 1 to 12.
        QTest::newRow("year 0") << "0"
                                << "02";
        QTest::newRow("year 10000") << "10000"
                                    << "02";
        QTest::newRow("negative year") << "-2009"
                                       << "02";
        QTest::newRow("empty year") << ""
                                    << "02";
    }

    void badSelectorText()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        show(QStringLiteral("2004"), QStringLiteral("05"));
        const GridState before = gridState(*cal);

        // Colours are changed before the failing fill to show that the headers are repainted
        // before the text check throws.
        modSystem::HolidayColor = 4;
        modSystem::WeekdayColor = 2;
        cal->cboYear->setText(year);
        cal->cboMonth->setText(month);
        try {
            modSystem::FillMonth();
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            // A bad selector text raises TypeMismatch; the colour check in badColor raises
            // InvalidCall instead.
            QCOMPARE(e.number(), toolkit::err::TypeMismatch);
        }
        QVERIFY(gridState(*cal) == before);
        // CurYear and CurMonth still hold May 2004, so the globals are not updated when the fill
        // fails.
        QCOMPARE(modSystem::CurYear, 2004);
        QCOMPARE(modSystem::CurMonth, 5);
        // The headers come first and are already in the new colours.
        QCOMPARE(cal->lblMon(0)->ForeColor(), palette::color(4));
    }

    void checkMarks_data()
    {
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("saturday");
        QTest::addColumn<int>("holiday");
        QTest::newRow("distinct") << 1 << 9 << 12;
        QTest::newRow("all the same") << 7 << 7 << 7;
        // 0 and 15 are accepted, while badColor shows 16 and -1 refused, so the palette runs from
        // 0 to 15.
        QTest::newRow("ends of the palette") << 0 << 15 << 0;
    }

    void checkMarks()
    {
        QFETCH(int, weekday);
        QFETCH(int, saturday);
        QFETCH(int, holiday);
        frmPop &pop = frmPop::instance();
        // Marks left from before must go.
        pop.m071(3).setChecked(true);
        pop.m072(15).setChecked(true);
        pop.m073(0).setChecked(true);
        pop.m073(8).setChecked(true);
        modSystem::WeekdayColor = weekday;
        modSystem::SaturdayColor = saturday;
        modSystem::HolidayColor = holiday;
        show(QStringLiteral("2009"), QStringLiteral("05"));

        // checkedIndex resets count on each call, so reusing one variable is fine.
        int count = 0;
        QCOMPARE(checkedIndex(pop.m071, &count), weekday);
        QCOMPARE(count, 1);
        QCOMPARE(checkedIndex(pop.m072, &count), saturday);
        QCOMPARE(count, 1);
        QCOMPARE(checkedIndex(pop.m073, &count), holiday);
        QCOMPARE(count, 1);
    }

    // A colour in effect outside the palette fails before any cell changes.
    void badColor_data()
    {
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("saturday");
        QTest::addColumn<int>("holiday");
        QTest::newRow("weekday 16") << 16 << S << H;
        QTest::newRow("weekday -1") << -1 << S << H;
        QTest::newRow("saturday 16") << W << 16 << H;
        QTest::newRow("holiday 16") << W << S << 16;
    }

    void badColor()
    {
        QFETCH(int, weekday);
        QFETCH(int, saturday);
        QFETCH(int, holiday);
        show(QStringLiteral("2004"), QStringLiteral("05"));
        const GridState before = gridState(*cal);
        modSystem::WeekdayColor = weekday;
        modSystem::SaturdayColor = saturday;
        modSystem::HolidayColor = holiday;
        // Only the month text changes, so a failure here can come only from the colour check.
        cal->cboMonth->setText(QStringLiteral("02"));
        try {
            modSystem::FillMonth();
            QFAIL("no failure");
        } catch (const toolkit::RuntimeError &e) {
            // Out-of-palette colours raise InvalidCall, and the grid and CurMonth keep their May
            // 2004 values.
            QCOMPARE(e.number(), toolkit::err::InvalidCall);
        }
        QVERIFY(gridState(*cal) == before);
        QCOMPARE(modSystem::CurMonth, 5);
    }

    // The count of days comes from the start-up table, bounded by the month itself.
    void monthDaysTable_data()
    {
        QTest::addColumn<int>("tableValue");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("daysShown");
        // With the table at 0 nothing shows for May, while a leap February still shows 29. A value
        // of 31 for a 28-day February is cut to 28, and a negative value shows nothing.
        QTest::newRow("not filled yet") << 0 << "2004"
                                        << "05" << 0;
        QTest::newRow("not filled, leap February") << 0 << "2004"
                                                   << "02" << 29;
        QTest::newRow("not filled, plain February") << 0 << "2003"
                                                    << "02" << 0;
        QTest::newRow("more than the month has") << 31 << "2003"
                                                 << "02" << 28;
        QTest::newRow("negative") << -3 << "2004"
                                  << "06" << 0;
    }

    void monthDaysTable()
    {
        QFETCH(int, tableValue);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, daysShown);
        show(QStringLiteral("2004"), QStringLiteral("05"));
        // fill also writes index 0, which nothing reads by month number.
        modSystem::MonthDays.fill(tableValue);
        show(year, month);
        int shown = 0;
        QString last;
        // Counts the captioned cells and keeps the last one. When the last caption equals the
        // count, the days run from "01" with no gap.
        for (toolkit::Label *cell : cal->Dy) {
            if (!cell->Caption().isEmpty()) {
                ++shown;
                last = cell->Caption();
            }
        }
        QCOMPARE(shown, daysShown);
        if (daysShown > 0)
            QCOMPARE(last.toInt(), daysShown);
        // CurMonth is set even when no day shows.
        QCOMPARE(modSystem::CurMonth, month.toInt());
    }
};

// QTEST_MAIN provides the application object that the widget window needs.
QTEST_MAIN(TestFillMonth)
#include "tst_fill_month.moc"
