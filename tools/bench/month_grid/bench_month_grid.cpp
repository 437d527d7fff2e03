// How long the month grid takes under either holiday rule set: one month, every month of the
// years the law covers, and every month of the years the selectors accept.
#include "core/calendar/law_holidays.h"
#include "core/calendar/month_grid.h"

#include <QTest>

// HolidayRules is registered so it can be a data column read by QFETCH.
Q_DECLARE_METATYPE(HolidayRules)

namespace {

// Folds a grid into a number, so that the compiler cannot drop the work being measured.
int digest(const std::array<DayCell, 38> &grid)
{
    // Each of the 38 cells adds its day weighted by category + 1, plus one for a holiday, so a
    // different category or holiday flag usually changes the sum.
    int sum = 0;
    for (const DayCell &c : grid)
        sum += c.day * (int(c.category) + 1) + (c.holiday ? 1 : 0);
    return sum;
}

void addRules()
{
    QTest::addColumn<HolidayRules>("rules");
}

} // namespace

class BenchMonthGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneMonth_data()
    {
        addRules();
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        for (const auto &[name, rules] :
             {std::pair {"program", HolidayRules::Program}, std::pair {"law", HolidayRules::Law}}) {
            // Each rule set gets the same five months, and the row names are prefixed by "program"
            // or "law".
            QTest::addRow("%s: May 2004, six rows", name) << rules << 2004 << 5;
            QTest::addRow("%s: Sep 2001, two equinox tests", name) << rules << 2001 << 9;
            QTest::addRow("%s: Jan 2001, second Monday", name) << rules << 2001 << 1;
            QTest::addRow("%s: May 2008, substitute after two holidays", name)
                << rules << 2008 << 5;
            QTest::addRow("%s: Sep 2026, citizens' holiday", name) << rules << 2026 << 9;
        }
    }

    void oneMonth()
    {
        QFETCH(HolidayRules, rules);
        QFETCH(int, year);
        QFETCH(int, month);
        int sum = 0;
        // QBENCHMARK may run the body many times; sum keeps adding across all of them.
        QBENCHMARK
        {
            sum += digest(monthGrid(year, month, rules));
        }
        // Using the result keeps the measured work from being dropped; any grid with a nonzero day
        // makes the sum positive.
        QVERIFY(sum > 0);
    }

    void allMonthsOfTheLawsYears_data()
    {
        addRules();
        QTest::newRow("program") << HolidayRules::Program;
        QTest::newRow("law") << HolidayRules::Law;
    }

    // 1,812 months.
    void allMonthsOfTheLawsYears()
    {
        QFETCH(HolidayRules, rules);
        // The sum is a long long because many grids times repeated iterations can go beyond an
        // int.
        long long sum = 0;
        QBENCHMARK
        {
            for (int y = LawHolidaysFirstYear; y <= LawHolidaysLastYear; ++y) {
                for (int m = 1; m <= 12; ++m)
                    sum += digest(monthGrid(y, m, rules));
            }
        }
        QVERIFY(sum > 0);
    }

    // Uses the same two rows, one per rule set.
    void allMonthsOfYears1To9999_data() { allMonthsOfTheLawsYears_data(); }

    // Each iteration builds 9,999 * 12 = 119,988 grids.
    void allMonthsOfYears1To9999()
    {
        QFETCH(HolidayRules, rules);
        long long sum = 0;
        QBENCHMARK
        {
            for (int y = 1; y <= 9999; ++y) {
                for (int m = 1; m <= 12; ++m)
                    sum += digest(monthGrid(y, m, rules));
            }
        }
        QVERIFY(sum > 0);
    }
};

// No application object is created, since grids need none.
QTEST_APPLESS_MAIN(BenchMonthGrid)
#include "bench_month_grid.moc"
