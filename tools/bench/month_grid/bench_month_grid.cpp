// How long the month grid takes: one month, and every month of the years the selectors accept.
#include "calendar/month_grid.h"

#include <QTest>

namespace {

// Folds a grid into a number, so that the compiler cannot drop the work being measured.
int digest(const std::array<DayCell, 38> &grid)
{
    int sum = 0;
    for (const DayCell &c : grid)
        sum += c.day * (int(c.category) + 1);
    return sum;
}

} // namespace

class BenchMonthGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("May 2004, six rows") << 2004 << 5;
        QTest::newRow("Sep 2001, two equinox tests") << 2001 << 9;
        QTest::newRow("Jan 2001, second Monday") << 2001 << 1;
    }

    void oneMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        int sum = 0;
        QBENCHMARK
        {
            sum += digest(monthGrid(year, month));
        }
        QVERIFY(sum > 0);
    }

    void allMonthsOfYears1To9999()
    {
        long long sum = 0;
        QBENCHMARK
        {
            for (int y = 1; y <= 9999; ++y) {
                for (int m = 1; m <= 12; ++m)
                    sum += digest(monthGrid(y, m));
            }
        }
        QVERIFY(sum > 0);
    }
};

QTEST_APPLESS_MAIN(BenchMonthGrid)
#include "bench_month_grid.moc"
