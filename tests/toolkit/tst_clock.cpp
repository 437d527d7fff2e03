/*
 * Tests the replaceable clock. Without a ScopedClock, time and date come from the system. A
 * ScopedClock supplies its own time, date and event-pump functions until it leaves scope. Clocks
 * nest, and an empty function in an inner clock leaves the outer fake in effect for that part.
 */
#include "core/toolkit/clock.h"

#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemClockIsSane()
    {
        const double s = toolkit::secondsSinceMidnight();
        QVERIFY(s >= 0 && s < 86401);
        QCOMPARE(toolkit::today(), QDate::currentDate());
    }

    void scopedClockReplacesAndRestores()
    {
        int pumped = 0;
        {
            toolkit::ScopedClock fixed({[] { return 3600.5; }, [] { return QDate(2025, 1, 31); },
                                        [&pumped] {
                                            ++pumped;
                                        }});
            QCOMPARE(toolkit::secondsSinceMidnight(), 3600.5);
            QCOMPARE(toolkit::today(), QDate(2025, 1, 31));
            // processPendingEvents calls the pump of the clock in effect, so two calls count 2.
            toolkit::processPendingEvents();
            toolkit::processPendingEvents();
            QCOMPARE(pumped, 2);
            {
                // Only the date replaced: the time stays the outer fake.
                toolkit::ScopedClock inner({{}, [] { return QDate(2001, 5, 1); }, {}});
                QCOMPARE(toolkit::today(), QDate(2001, 5, 1));
                QCOMPARE(toolkit::secondsSinceMidnight(), 3600.5);
            }
            // Leaving the inner scope brings back the outer fake date.
            QCOMPARE(toolkit::today(), QDate(2025, 1, 31));
        }
        // Once the outer clock is gone, the system date is back and processPendingEvents no longer
        // reaches the fake pump, so the count stays 2.
        QCOMPARE(toolkit::today(), QDate::currentDate());
        toolkit::processPendingEvents();
        QCOMPARE(pumped, 2);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
