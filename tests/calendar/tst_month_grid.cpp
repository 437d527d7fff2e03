/*
 * Tests the month grid that the calendar builds: an array of 38 cells, one per day position in
 * Sunday-first weeks, with the 1st placed at its weekday's column and blanks around it. Each cell
 * carries the day number, a category (holiday colour, Saturday or plain weekday) and an optional
 * holiday name. The data-driven tests fix the layout, the substitute-holiday categories and the
 * names under both holiday rule sets. A sweep then checks every month from 1900 to 2100 against
 * std::chrono and IsHoliday. Out-of-range years and months must throw std::out_of_range.
 */
#include "core/calendar/holidays.h"
#include "core/calendar/month_grid.h"

#include <QTest>

#include <chrono>
#include <stdexcept>

// QTest::addColumn and QFETCH can only carry types known to the meta-type system, so both enums
// are declared here.
Q_DECLARE_METATYPE(DayCategory)
Q_DECLARE_METATYPE(HolidayRules)

namespace {

// The grid index of day d, or -1 when the day is not in the grid.
int cellOf(const std::array<DayCell, 38> &grid, int day)
{
    // A linear search that returns the first match; every caller passes a real day of at least 1,
    // because day 0 would only find the first blank.
    for (int i = 0; i < 38; ++i) {
        if (grid[std::size_t(i)].day == day)
            return i;
    }
    // For example, day 31 in February gives -1, which categories() rejects before it indexes the
    // grid.
    return -1;
}

// A month's categories as one letter a day from the 1st: W weekday, S Saturday, H holiday.
QString categoryLetters(const std::array<DayCell, 38> &grid)
{
    QString letters;
    for (const DayCell &c : grid) {
        // Blank cells are skipped, so the string has exactly one letter per day of the month, e.g.
        // 30 letters for September.
        if (c.day == 0)
            continue;
        letters += c.category == DayCategory::Holiday ? QLatin1Char('H')
            : c.category == DayCategory::Saturday     ? QLatin1Char('S')
                                                      : QLatin1Char('W');
    }
    return letters;
}

// The named days of a month as "day name", in order.
QStringList holidayNames(const std::array<DayCell, 38> &grid)
{
    QStringList names;
    for (const DayCell &c : grid) {
        // holiday points to a UTF-8 name and is null on unnamed days, so Sundays in the holiday
        // colour are not listed, as the expected name lists in bothRules_data show.
        if (c.holiday)
            names << QStringLiteral("%1 %2").arg(c.day).arg(QString::fromUtf8(c.holiday));
    }
    return names;
}

} // namespace

// QTEST_APPLESS_MAIN runs these slots without creating an application object; monthGrid needs
// none.
class TestMonthGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // firstCell is the grid index of the 1st, which is also its weekday with Sunday as 0; rows
        // counts the weeks the month touches.
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("rows");
        // Worked: the 1st at cell 6 puts the 31st at cell 36, and 36 / 7 + 1 gives 6 rows.
        QTest::newRow("May 2004: Saturday start, 31 days") << 2004 << 5 << 6 << 31 << 6;
        // Worked: the 1st at cell 0 puts the 28th at cell 27, and 27 / 7 + 1 gives 4 rows, the
        // fewest possible.
        QTest::newRow("Feb 2009: Sunday start, 28 days") << 2009 << 2 << 0 << 28 << 4;
        QTest::newRow("Feb 2004: leap") << 2004 << 2 << 0 << 29 << 5;
        QTest::newRow("Feb 2000: leap by 400") << 2000 << 2 << 2 << 29 << 5;
        QTest::newRow("Feb 2100: not leap by 100") << 2100 << 2 << 1 << 28 << 5;
        QTest::newRow("Feb 2003") << 2003 << 2 << 6 << 28 << 5;
        QTest::newRow("Sep 2001: Saturday start, 30 days") << 2001 << 9 << 6 << 30 << 6;
        // The first and last months the grid accepts; invalidMonth_data puts years 0 and 10000
        // outside that range.
        QTest::newRow("Jan 1") << 1 << 1 << 1 << 31 << 5;
        QTest::newRow("Dec 9999") << 9999 << 12 << 3 << 31 << 5;
    }

    void layout()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        QFETCH(int, rows);
        const auto grid = monthGrid(year, month);
        for (int i = 0; i < 38; ++i) {
            const int day = grid[std::size_t(i)].day;
            // Cells before the 1st and after the last day must be 0; with firstCell 6, cell 6
            // holds 1, cell 36 holds 31 and cell 37 holds 0.
            const int expected = (i >= firstCell && i < firstCell + days) ? i - firstCell + 1 : 0;
            QCOMPARE(day, expected);
        }
        // The last day's cell marks the last row in use, so the row count is derived from the grid
        // itself rather than from a formula.
        const int lastUsed = cellOf(grid, days);
        QCOMPARE(lastUsed / 7 + 1, rows);
    }

    void categories_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<DayCategory>("category");
        // Short names keep the expected category at the end of each row readable.
        const auto H = DayCategory::Holiday, S = DayCategory::Saturday, W = DayCategory::Weekday;
        QTest::newRow("Sunday holiday 23 Sep 2001") << 2001 << 9 << 23 << H;
        // A Monday after a holiday Sunday takes the holiday colour, while the Tuesday after it
        // does not (next row).
        QTest::newRow("Monday after it, 24 Sep 2001") << 2001 << 9 << 24 << H;
        QTest::newRow("Tuesday after that") << 2001 << 9 << 25 << W;
        QTest::newRow("Monday after 29 Apr 2001") << 2001 << 4 << 30 << H;
        QTest::newRow("Saturday holiday 3 Nov 2001") << 2001 << 11 << 3 << H;
        QTest::newRow("Saturday 10 Nov 2001") << 2001 << 11 << 10 << S;
        QTest::newRow("Sunday 4 Nov 2001, after a holiday") << 2001 << 11 << 4 << H;
        QTest::newRow("Monday 5 Nov 2001, after an ordinary Sunday") << 2001 << 11 << 5 << W;
        QTest::newRow("Monday 4 May 2009 after Sunday 3 May") << 2009 << 5 << 4 << H;
        QTest::newRow("Wednesday 6 May 2009 after 5 May") << 2009 << 5 << 6 << W;
        QTest::newRow("Tuesday 5 May 2009") << 2009 << 5 << 5 << H;
        QTest::newRow("Saturday 2 May 2009") << 2009 << 5 << 2 << S;
        QTest::newRow("Monday holiday 8 Jan 2001") << 2001 << 1 << 8 << H;
        QTest::newRow("Tuesday 9 Jan 2001") << 2001 << 1 << 9 << W;
        QTest::newRow("Monday 1 Jan 2001") << 2001 << 1 << 1 << H;
        QTest::newRow("Saturday 11 Feb 2006") << 2006 << 2 << 11 << H;
        // A holiday on Saturday carries nothing over to the following Monday, unlike a holiday on
        // Sunday.
        QTest::newRow("Monday 13 Feb 2006, after Saturday holiday") << 2006 << 2 << 13 << W;
        // The Sunday before a Monday the 1st lies in the month before.
        QTest::newRow("Monday 1 Apr 576, after equinox Sunday 31 Mar") << 576 << 4 << 1 << H;
        QTest::newRow("Monday 1 Oct 992, after equinox Sunday 30 Sep") << 992 << 10 << 1 << H;
        QTest::newRow("Monday 1 Oct 2001, after ordinary Sunday") << 2001 << 10 << 1 << W;
        // Here the day before is in year 0, which the grid rejects as out of range, so looking
        // back must stop at year 1.
        QTest::newRow("Monday 1 Jan 1, no year before") << 1 << 1 << 1 << H;
        QTest::newRow("Monday 8 Jan 1") << 1 << 1 << 8 << H;
        QTest::newRow("Saturday 6 Jan 1") << 1 << 1 << 6 << S;
    }

    void categories()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(DayCategory, category);
        const auto grid = monthGrid(year, month);
        const int cell = cellOf(grid, day);
        QVERIFY(cell >= 0);
        QCOMPARE(grid[std::size_t(cell)].category, category);
    }

    // Whole months under both rule sets, written out by hand.
    void bothRules_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<HolidayRules>("rules");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QStringList>("names");
        // Both rule sets are checked against the same letter strings and name lists.
        const auto P = HolidayRules::Program, L = HolidayRules::Law;
        // September 2026 starts on a Tuesday. The program keeps 15 September and its own
        // equinox; the law has 敬老の日 on the third Monday and a citizens' holiday after it.
        QTest::newRow("Sep 2026, program") << 2026 << 9 << P << "WWWWSHWWWWWSHWHWWWSHWWHWWSHWWW"
                                           << QStringList {"15 敬老の日", "23 秋分の日"};
        // Worked: the 1st is a Tuesday, so letters 20 to 23 are H for Sunday the 20th through the
        // equinox on Wednesday the 23rd.
        QTest::newRow("Sep 2026, law")
            << 2026 << 9 << L << "WWWWSHWWWWWSHWWWWWSHHHHWWSHWWW"
            << QStringList {"21 敬老の日", "22 国民の休日", "23 秋分の日"};
        // September 2001 starts on a Saturday; the program's Monday rule names the 24th.
        QTest::newRow("Sep 2001, program")
            << 2001 << 9 << P << "SHWWWWWSHWWWWWHHWWWWWSHHWWWWSH"
            << QStringList {"15 敬老の日", "23 秋分の日", "24 振替休日"};
        // Both rule sets give the same month here, so any later change that tells them apart in
        // 2001 must fail this row.
        QTest::newRow("Sep 2001, law") << 2001 << 9 << L << "SHWWWWWSHWWWWWHHWWWWWSHHWWWWSH"
                                       << QStringList {"15 敬老の日", "23 秋分の日", "24 振替休日"};
        // May 2008 starts on a Thursday: the law's substitute falls on Tuesday the 6th.
        QTest::newRow("May 2008, program") << 2008 << 5 << P << "WWHHHWWWWSHWWWWWSHWWWWWSHWWWWWS"
                                           << QStringList {"3 憲法記念日", "5 こどもの日"};
        // Day 6 is H only under the law; under the program it is a plain W.
        QTest::newRow("May 2008, law")
            << 2008 << 5 << L << "WWHHHHWWWSHWWWWWSHWWWWWSHWWWWWS"
            << QStringList {"3 憲法記念日", "4 みどりの日", "5 こどもの日", "6 振替休日"};
        // Outside the law's years the program's own rules hold in either mode.
        QTest::newRow("Apr 1948, law")
            << 1948 << 4 << L << "WWSHWWWWWSHWWWWWSHWWWWWSHWWWHW" << QStringList {"29 みどりの日"};
        // This year lies beyond the law's years, so the law mode must fall back to the program's
        // rules.
        QTest::newRow("Feb 2100, law")
            << 2100 << 2 << L << "WWWWWSHWWWHWSHWWWWWSHWWWWWSH" << QStringList {"11 建国記念の日"};
        // The first month the law covers: 成人の日 on the 15th, not the second Monday.
        QTest::newRow("Jan 1949, law") << 1949 << 1 << L << "HHWWWWWSHWWWWWHHWWWWWSHWWWWWSHW"
                                       << QStringList {"1 元日", "15 成人の日"};
    }

    void bothRules()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(HolidayRules, rules);
        QFETCH(QString, categories);
        QFETCH(QStringList, names);
        const auto grid = monthGrid(year, month, rules);
        QCOMPARE(categoryLetters(grid), categories);
        QCOMPARE(holidayNames(grid), names);
    }

    // The program's rules are the default.
    void programRulesByDefault()
    {
        // All twelve months of one year, compared through the same helpers as bothRules, so both
        // the colours and the names must match.
        for (int m = 1; m <= 12; ++m) {
            const auto byDefault = monthGrid(2026, m);
            const auto program = monthGrid(2026, m, HolidayRules::Program);
            QCOMPARE(categoryLetters(byDefault), categoryLetters(program));
            QCOMPARE(holidayNames(byDefault), holidayNames(program));
        }
    }

    void invalidMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("year 0") << 0 << 1;
        QTest::newRow("year 10000") << 10000 << 1;
        QTest::newRow("negative year") << -2004 << 5;
        QTest::newRow("month 0") << 2004 << 0;
        QTest::newRow("month 13") << 2004 << 13;
        QTest::newRow("month 256") << 2004 << 256;
        QTest::newRow("negative month") << 2004 << -1;
    }

    void invalidMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        // The macro fails the row unless the call throws exactly std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, monthGrid(year, month));
    }

    // Every month from 1900 to 2100 against the calendar as the standard library knows it.
    void sweep()
    {
        using namespace std::chrono;
        // The range covers 201 years, so 2412 months, including 1900 and 2100, which are not leap
        // years, and 2000, which is.
        for (int y = 1900; y <= 2100; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const auto grid = monthGrid(y, m);
                const std::chrono::year_month ym {std::chrono::year {y},
                                                  std::chrono::month(unsigned(m))};
                // c_encoding numbers Sunday as 0, the same order as the grid's columns, so first
                // is the index of the 1st.
                const int first = int(weekday {sys_days {ym / 1}}.c_encoding());
                const int days = int(unsigned((ym / last).day()));
                // at must outlive where; both are rebuilt for each month, so the pointer stays
                // valid within the iteration.
                const QByteArray at = QByteArray::number(y) + '-' + QByteArray::number(m);
                const char *where = at.constData();

                // The last cell is always blank: the latest the 1st can fall is cell 6, and with
                // 31 days the grid then ends at cell 36.
                QCOMPARE(grid[37].day, 0);
                // Rounds up to whole weeks; for example, the 1st at cell 6 with 31 days gives (6 +
                // 31 + 6) / 7 = 6.
                const int rows = (first + days + 6) / 7;
                QVERIFY2(rows >= 4 && rows <= 6, where);
                for (int i = 0; i < 38; ++i) {
                    const DayCell &c = grid[std::size_t(i)];
                    const int column = i % 7;
                    if (i < first || i >= first + days) {
                        QVERIFY2(c.day == 0, (at + " blank " + QByteArray::number(i)).constData());
                        continue;
                    }
                    QVERIFY2(c.day == i - first + 1,
                             (at + " cell " + QByteArray::number(i)).constData());
                    QVERIFY2(i / 7 < rows, where);
                    // Sundays and national holidays are always in the holiday colour.
                    if (column == 0 || IsHoliday(y, m, c.day))
                        QVERIFY2(c.category == DayCategory::Holiday, where);
                    // Saturday colour belongs only in the last column, and a Saturday that is a
                    // holiday takes the holiday colour instead.
                    if (c.category == DayCategory::Saturday)
                        QVERIFY2(column == 6, where);
                    // Only Saturday and Monday can be anything but a plain weekday.
                    if (column >= 2 && column <= 5)
                        QVERIFY2((c.category == DayCategory::Holiday) == IsHoliday(y, m, c.day),
                                 where);
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestMonthGrid)
#include "tst_month_grid.moc"
