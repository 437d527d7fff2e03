/*
 * Tests IsHoliday and programHolidayName, the program's own holiday rules. They apply the same
 * fixed dates every year, plus the second Monday in January and October and computed equinox days.
 * Rows check single dates, including impossible dates and years outside 1 to 9999. A sweep checks
 * the equinox days from 2000 to 2030, a table checks each name in 2001, and four whole years are
 * compared day by day against hand-made lists. No widgets are involved, so the test runs without
 * an application object.
 */
#include "core/calendar/holiday_names.h"
#include "core/calendar/holidays.h"

#include <QTest>

#include <set>

class TestHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("holiday");

        auto row = [](const char *name, int y, int m, int d, bool h) {
            QTest::newRow(name) << y << m << d << h;
        };
        // Fixed dates hold whatever the weekday.
        row("1 Jan on a Saturday", 2000, 1, 1, true);
        row("1 Jan on a Sunday", 2006, 1, 1, true);
        row("2 Jan", 2001, 1, 2, false);
        row("11 Feb on a Sunday", 2001, 2, 11, true);
        row("11 Feb on a Saturday", 2006, 2, 11, true);
        row("29 Apr", 2001, 4, 29, true);
        row("3 May", 2009, 5, 3, true);
        // Under these rules 4 May is not a holiday even between 3 and 5 May; the grid colours it
        // only as a Monday after a Sunday holiday.
        row("4 May is never one", 2009, 5, 4, false);
        row("4 May on a Tuesday", 2004, 5, 4, false);
        row("5 May", 2009, 5, 5, true);
        row("6 May", 2009, 5, 6, false);
        row("20 Jul", 2003, 7, 20, true);
        row("15 Sep on a Monday", 2003, 9, 15, true);
        row("3 Nov on a Saturday", 2001, 11, 3, true);
        row("23 Nov", 2001, 11, 23, true);
        row("23 Dec", 2001, 12, 23, true);
        row("24 Dec", 2001, 12, 24, false);
        row("31 Dec", 2001, 12, 31, false);
        // June and August have none.
        row("1 Jun", 2001, 6, 1, false);
        row("Monday in Jun", 2001, 6, 18, false);
        row("11 Aug", 2016, 8, 11, false);
        row("Monday in Aug", 2020, 8, 10, false);

        // Second Monday of January: the Monday among days 8 to 14.
        row("8 Jan 2001, second Monday", 2001, 1, 8, true);
        row("15 Jan 2001, third Monday", 2001, 1, 15, false);
        row("14 Jan 2008, second Monday", 2008, 1, 14, true);
        row("7 Jan 2008, first Monday", 2008, 1, 7, false);
        row("13 Jan 2008, a Sunday", 2008, 1, 13, false);
        // The 15th of January is no longer a holiday: in 1990 only the second Monday, the 8th,
        // counts.
        row("15 Jan 1990, a Monday", 1990, 1, 15, false);
        row("8 Jan 1990, second Monday", 1990, 1, 8, true);
        row("14 Jan 2002, second Monday", 2002, 1, 14, true);
        row("9 Jan 2002, a Wednesday", 2002, 1, 9, false);

        // October: the 10th and the second Monday, both.
        row("8 Oct 2001, second Monday", 2001, 10, 8, true);
        // 10 October stays a holiday alongside the second Monday, so October 2001 has two
        // holidays.
        row("10 Oct 2001, a Wednesday", 2001, 10, 10, true);
        row("15 Oct 2001, third Monday", 2001, 10, 15, false);
        row("13 Oct 2008, second Monday", 2008, 10, 13, true);
        row("6 Oct 2008, first Monday", 2008, 10, 6, false);
        row("10 Oct 2005, both rules", 2005, 10, 10, true);
        row("2nd Monday in Nov 2001", 2001, 11, 12, false);

        // Equinoxes.
        row("20 Mar 2001", 2001, 3, 20, true);
        row("21 Mar 2001", 2001, 3, 21, false);
        row("21 Mar 2002", 2002, 3, 21, true);
        row("20 Mar 2002", 2002, 3, 20, false);
        row("23 Sep 2011", 2011, 9, 23, true);
        row("22 Sep 2012", 2012, 9, 22, true);
        row("23 Sep 2012", 2012, 9, 23, false);
        row("22 Sep 2009", 2009, 9, 22, false);
        // March has no range guard: far from the present the formula wanders off the 20th.
        row("10 Mar 3273", 3273, 3, 10, true);
        row("20 Mar 3273", 3273, 3, 20, false);
        row("31 Mar 576", 576, 3, 31, true);
        row("24 Mar 1500", 1500, 3, 24, true);
        // Before 1900 the years count down: floor, not truncation, of a negative quarter.
        row("22 Mar 1899", 1899, 3, 22, true);
        row("21 Mar 1899", 1899, 3, 21, false);
        row("24 Sep 1899", 1899, 9, 24, true);
        row("23 Sep 1899", 1899, 9, 23, false);
        // September compares only after the 21st.
        row("30 Sep 992", 992, 9, 30, true);
        // The formula's day is the 21st, but September compares only after the 21st, so 2140 gets
        // no autumn equinox.
        row("21 Sep 2140, formula day but not after the 21st", 2140, 9, 21, false);
        row("22 Sep 2140", 2140, 9, 22, false);

        // The rules are the same in every year: no moved or one-off days.
        row("20 Jul 2020", 2020, 7, 20, true);
        row("23 Jul 2020", 2020, 7, 23, false);
        row("24 Jul 2020", 2020, 7, 24, false);
        row("10 Aug 2020", 2020, 8, 10, false);
        row("1 May 2019", 2019, 5, 1, false);
        row("22 Oct 2019", 2019, 10, 22, false);
        row("23 Dec 2019", 2019, 12, 23, true);
        row("23 Feb 2020", 2020, 2, 23, false);
        row("22 Jul 2021", 2021, 7, 22, false);
        row("20 Jul 2021", 2021, 7, 20, true);
        row("11 Oct 2021, second Monday", 2021, 10, 11, true);

        // The whole range of years, and dates that do not exist.
        row("1 Jan 1", 1, 1, 1, true);
        row("23 Dec 9999", 9999, 12, 23, true);
        row("11 Jan 9999, second Monday", 9999, 1, 11, true);
        row("year 0", 0, 1, 1, false);
        row("year 10000", 10000, 1, 1, false);
        row("negative year", -5, 1, 1, false);
        row("29 Feb 2001", 2001, 2, 29, false);
        row("31 Apr", 2001, 4, 31, false);
        row("month 0", 2001, 0, 1, false);
        row("month 13", 2001, 13, 3, false);
        row("month 257", 2001, 257, 1, false);
        row("day 0", 2001, 1, 0, false);
        row("negative day", 2001, 1, -1, false);
        // 32 December does not roll over into January.
        row("day 32", 2001, 12, 32, false);
        row("day 279", 2001, 4, 279, false);
    }

    void rules()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, holiday);
        QCOMPARE(IsHoliday(year, month, day), holiday);
    }

    // The equinox days the formula gives for 2000 to 2030.
    void equinoxes2000to2030()
    {
        const std::set<int> spring21
            = {2002, 2003, 2006, 2007, 2010, 2011, 2014, 2015, 2018, 2019, 2022, 2023, 2027};
        const std::set<int> autumn22 = {2012, 2016, 2020, 2024, 2028};
        for (int y = 2000; y <= 2030; ++y) {
            // Example: 2002 is in spring21, so only 21 March in 19 to 24 must be a holiday; for
            // 2001 it is the 20th.
            const int spring = spring21.count(y) ? 21 : 20;
            // The years with an autumn equinox on the 22nd are the leap years from 2012 on; every
            // other year here has the 23rd.
            const int autumn = autumn22.count(y) ? 22 : 23;
            for (int d = 19; d <= 24; ++d) {
                QVERIFY2(IsHoliday(y, 3, d) == (d == spring),
                         qPrintable(QStringLiteral("%1-03-%2").arg(y).arg(d)));
                // 15 September aside, the only September holiday is the equinox.
                QVERIFY2(IsHoliday(y, 9, d) == (d == autumn),
                         qPrintable(QStringLiteral("%1-09-%2").arg(y).arg(d)));
            }
        }
    }

    // The name of each of the program's own holidays in one year, and none on other days.
    void names_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name"); // empty: no holiday
        auto row = [](int m, int d, const char *name) {
            // Row names are built from the date so each row reads as a 2001 date.
            QTest::addRow("2001-%02d-%02d", m, d) << m << d << QString::fromUtf8(name);
        };
        row(1, 1, "元日");
        row(1, 8, "成人の日");
        row(2, 11, "建国記念の日");
        row(3, 20, "春分の日");
        row(4, 29, "みどりの日");
        row(4, 30, ""); // the Monday rule is the grid's, not a holiday of its own
        row(5, 3, "憲法記念日");
        row(5, 4, "");
        row(5, 5, "こどもの日");
        row(7, 20, "海の日");
        row(9, 15, "敬老の日");
        row(9, 23, "秋分の日");
        row(10, 8, "体育の日");
        // Both October rules carry the same name, 体育の日.
        row(10, 10, "体育の日");
        row(11, 3, "文化の日");
        row(11, 23, "勤労感謝の日");
        row(12, 23, "天皇誕生日");
        row(12, 24, "");
        row(9, 2, ""); // a Sunday
        // A date that does not exist gets no name.
        row(2, 30, "");
    }

    void names()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, name);
        // fromUtf8 turns a null or empty result into an empty QString, so both mean no holiday
        // here.
        QCOMPARE(QString::fromUtf8(programHolidayName(2001, month, day)), name);
    }

    // Every day of a few years against lists worked out by hand from the rules.
    void wholeYears_data()
    {
        QTest::addColumn<int>("year");
        // Each entry encodes month * 100 + day, so 1010 is 10 October.
        QTest::addColumn<QList<int>>("holidays"); // month * 100 + day
        QTest::newRow("2001") << 2001 << QList<int> {101, 108, 211,  320,  429,  503,  505, 720,
                                                     915, 923, 1008, 1010, 1103, 1123, 1223};
        // In 2005, 10 October is also the second Monday, so both October rules give one entry.
        QTest::newRow("2005") << 2005 << QList<int> {101, 110, 211, 320,  429,  503,  505,
                                                     720, 915, 923, 1010, 1103, 1123, 1223};
        QTest::newRow("2008") << 2008 << QList<int> {101, 114, 211,  320,  429,  503,  505, 720,
                                                     915, 923, 1010, 1013, 1103, 1123, 1223};
        QTest::newRow("2012") << 2012 << QList<int> {101, 109, 211,  320,  429,  503,  505, 720,
                                                     915, 922, 1008, 1010, 1103, 1123, 1223};
    }

    void wholeYears()
    {
        QFETCH(int, year);
        QFETCH(QList<int>, holidays);
        const std::set<int> expected(holidays.begin(), holidays.end());
        for (int m = 1; m <= 12; ++m) {
            // Days up to 31 are tried in every month, so impossible dates such as 31 February must
            // be false because they are in no list.
            for (int d = 1; d <= 31; ++d) {
                QVERIFY2(IsHoliday(year, m, d) == bool(expected.count(m * 100 + d)),
                         qPrintable(QStringLiteral("%1-%2-%3").arg(year).arg(m).arg(d)));
            }
        }
    }
};

// No widgets are used, so QTEST_APPLESS_MAIN runs without an application object.
QTEST_APPLESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
