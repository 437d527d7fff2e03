/*
 * Tests lawHolidayName, which names the holidays given by law for years 1949 to 2099, and returns
 * nullptr for other days and dates that do not exist. Rows cover one-day holidays set by their own
 * acts, the birthday moving with the reign, the moved Olympic days, substitute and citizens'
 * holidays, each rule's first and last year, and the equinox days. holidaysOf walks a whole year
 * through nameOf with QDate, and wholeYears compares the result with lists written out by hand.
 */
#include "core/calendar/law_holidays.h"

#include <QDate>
#include <QTest>

namespace {

// Wraps the call so the tests can compare names as QString.
QString nameOf(int year, int month, int day)
{
    return QString::fromUtf8(lawHolidayName(year, month, day)); // empty for nullptr
}

// Every holiday of a year by the law, as "MM-DD name" lines in date order.
QStringList holidaysOf(int year)
{
    QStringList found;
    // Stepping with addDays until the year changes visits only real dates, including 29 February
    // in a leap year.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const QString name = nameOf(year, d.month(), d.day());
        // Example line: "09-22 国民の休日". The order follows the date because the loop runs forward.
        if (!name.isEmpty())
            found << d.toString(QStringLiteral("MM-dd ")) + name;
    }
    return found;
}

} // namespace

class TestLawHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void days_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name"); // empty: no holiday

        auto row = [](const char *what, int y, int m, int d, const char *name) {
            QTest::newRow(what) << QDate(y, m, d) << QString::fromUtf8(name);
        };
        // Days made holidays by acts of their own.
        row("1959 royal wedding", 1959, 4, 10, "皇太子明仁親王の結婚の儀");
        row("1989 state funeral", 1989, 2, 24, "昭和天皇の大喪の礼");
        row("1990 enthronement ceremony", 1990, 11, 12, "即位礼正殿の儀");
        row("1993 royal wedding", 1993, 6, 9, "皇太子徳仁親王の結婚の儀");
        // The 30th of April 2019 lies between two holidays, so it becomes a citizens' holiday.
        row("2019-04-30 between two holidays", 2019, 4, 30, "国民の休日");
        row("2019-05-01 accession", 2019, 5, 1, "天皇の即位の日");
        row("2019-05-02 between two holidays", 2019, 5, 2, "国民の休日");
        row("2019-05-06 after Sunday 5/5", 2019, 5, 6, "振替休日");
        row("2019-10-22 enthronement ceremony", 2019, 10, 22, "即位礼正殿の儀");
        // 21 October 2019 lies next to the ceremony but not between two holidays, so it stays a
        // working day.
        row("2019-10-21 no holiday", 2019, 10, 21, "");

        // The emperor's birthday by reign.
        row("1988-04-29", 1988, 4, 29, "天皇誕生日");
        row("1989-04-29 renamed", 1989, 4, 29, "みどりの日");
        row("2018-12-23 on a Sunday", 2018, 12, 23, "天皇誕生日");
        row("2018-12-24 its substitute", 2018, 12, 24, "振替休日");
        row("2019-02-23 not yet", 2019, 2, 23, "");
        row("2019-12-23 no longer", 2019, 12, 23, "");
        row("2020-02-23 on a Sunday", 2020, 2, 23, "天皇誕生日");
        row("2020-02-24 its substitute", 2020, 2, 24, "振替休日");

        // The Olympic years.
        row("2020-07-23", 2020, 7, 23, "海の日");
        row("2020-07-24", 2020, 7, 24, "スポーツの日");
        row("2020-08-10", 2020, 8, 10, "山の日");
        // In 2020 the third Monday of July is not 海の日, because the holiday was moved to 23 July.
        row("2020 third Monday of July", 2020, 7, 20, "");
        row("2020-08-11", 2020, 8, 11, "");
        row("2020 second Monday of October", 2020, 10, 12, "");
        row("2021-07-22", 2021, 7, 22, "海の日");
        row("2021-07-23", 2021, 7, 23, "スポーツの日");
        row("2021-08-08 on a Sunday", 2021, 8, 8, "山の日");
        row("2021-08-09 its substitute", 2021, 8, 9, "振替休日");
        row("2021 third Monday of July", 2021, 7, 19, "");
        row("2021 second Monday of October", 2021, 10, 11, "");
        row("2022 third Monday of July", 2022, 7, 18, "海の日");
        row("2022 second Monday of October", 2022, 10, 10, "スポーツの日");

        // Substitute holidays: from 1973-04-12 the Monday, from 2007 the next free day.
        row("1973-02-11 Sunday, before the rule", 1973, 2, 11, "建国記念の日");
        row("1973-02-12 no substitute yet", 1973, 2, 12, "");
        row("1973-04-30 first substitute", 1973, 4, 30, "振替休日");
        row("1998-05-04 Monday after Sunday 5/3", 1998, 5, 4, "振替休日");
        row("2006-05-04 between two holidays", 2006, 5, 4, "国民の休日");
        row("2007-04-30 after Sunday 昭和の日", 2007, 4, 30, "振替休日");
        // In 2008, 4 May is a Sunday and 5 May is already a holiday, so the substitute moves on to
        // the 6th.
        row("2008-05-06 after Sunday 5/4 and 5/5", 2008, 5, 6, "振替休日");
        // In 2009 the Sunday 3 May pushes the substitute past the 4th and 5th to the 6th.
        row("2009-05-06 after Sunday 5/3, 5/4, 5/5", 2009, 5, 6, "振替休日");
        row("1999-10-11 after Sunday 体育の日", 1999, 10, 11, "振替休日");
        row("2002-09-16 after Sunday 敬老の日", 2002, 9, 16, "振替休日");

        // Citizens' holidays: from the 1985 amendment, Sundays excluded until 2006.
        row("1985-05-04 before the rule", 1985, 5, 4, "");
        row("1986-05-04 a Sunday", 1986, 5, 4, "");
        // 1987-05-04 is the Monday after Sunday 3 May, so the substitute name takes it rather than
        // 国民の休日.
        row("1987-05-04 a substitute first", 1987, 5, 4, "振替休日");
        row("1988-05-04 the first", 1988, 5, 4, "国民の休日");
        row("1991-05-04 on a Saturday", 1991, 5, 4, "国民の休日");
        row("2009-09-22", 2009, 9, 22, "国民の休日");
        row("2015-09-22", 2015, 9, 22, "国民の休日");
        row("2026-09-22", 2026, 9, 22, "国民の休日");
        row("2032-09-21", 2032, 9, 21, "国民の休日");
        // In 2020 the 21st of September is Monday 敬老の日 and the 22nd is the equinox, so no day lies
        // between them.
        row("2020-09-21 Monday, equinox on Tuesday", 2020, 9, 21, "敬老の日");

        // Each rule's first and last year.
        row("1999-01-15 成人の日 by date", 1999, 1, 15, "成人の日");
        row("2000-01-15 no longer", 2000, 1, 15, "");
        row("2000-01-10 second Monday", 2000, 1, 10, "成人の日");
        row("1999-10-10", 1999, 10, 10, "体育の日");
        row("2000-10-09 second Monday", 2000, 10, 9, "体育の日");
        row("2000-10-10 no longer", 2000, 10, 10, "");
        row("1995-07-20 not yet", 1995, 7, 20, "");
        row("1996-07-20 first 海の日", 1996, 7, 20, "海の日");
        row("2003-07-21 third Monday", 2003, 7, 21, "海の日");
        row("2003-07-20 no longer", 2003, 7, 20, "");
        row("1965-09-15 not yet", 1965, 9, 15, "");
        row("1966-09-15 first 敬老の日", 1966, 9, 15, "敬老の日");
        row("1966-10-10 first 体育の日", 1966, 10, 10, "体育の日");
        row("2004-09-20 third Monday", 2004, 9, 20, "敬老の日");
        row("2004-09-15 no longer", 2004, 9, 15, "");
        row("1966-02-11 not yet", 1966, 2, 11, "");
        row("1967-02-11 first 建国記念の日", 1967, 2, 11, "建国記念の日");
        row("2006-04-29", 2006, 4, 29, "みどりの日");
        row("2007-05-04 moved", 2007, 5, 4, "みどりの日");
        row("2015-08-11 not yet", 2015, 8, 11, "");
        row("2016-08-11 first 山の日", 2016, 8, 11, "山の日");

        // Equinox days from both sets of constants.
        row("1949 spring", 1949, 3, 21, "春分の日");
        row("1960 spring on the 20th", 1960, 3, 20, "春分の日");
        row("1960-03-21", 1960, 3, 21, "");
        row("1979 autumn on the 24th", 1979, 9, 24, "秋分の日");
        row("1980 autumn", 1980, 9, 23, "秋分の日");
        row("2012 autumn on the 22nd", 2012, 9, 22, "秋分の日");
        row("2023 spring on the 21st", 2023, 3, 21, "春分の日");
        row("2092 spring on the 19th", 2092, 3, 19, "春分の日");
        row("2099 autumn", 2099, 9, 23, "秋分の日");

        // The years covered, and dates that do not exist.
        row("1948-11-03 before", 1948, 11, 3, "");
        row("1949-01-01 first day", 1949, 1, 1, "元日");
        row("2099-11-23 last holiday", 2099, 11, 23, "勤労感謝の日");
        row("2100-01-01 after", 2100, 1, 1, "");
        row("an ordinary Sunday", 2026, 9, 6, "");
        row("an ordinary Saturday", 2026, 9, 5, "");
    }

    void days()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        // nameOf turns nullptr into an empty string, so "no holiday" and an empty name compare the
        // same here.
        QCOMPARE(nameOf(date.year(), date.month(), date.day()), name);
    }

    void datesThatDoNotExist_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("29 February 2026") << 2026 << 2 << 29;
        QTest::newRow("31 April") << 2026 << 4 << 31;
        QTest::newRow("day 0") << 2026 << 1 << 0;
        QTest::newRow("day 32") << 2026 << 1 << 32;
        QTest::newRow("month 0") << 2026 << 0 << 1;
        QTest::newRow("month 13") << 2026 << 13 << 1;
        QTest::newRow("huge") << 2026 << 1000 << 1000;
        // Negative year, month and day together must still return nullptr.
        QTest::newRow("negative") << -2026 << -1 << -1;
    }

    void datesThatDoNotExist()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        // The result is compared with nullptr directly, so an empty string would fail here.
        QCOMPARE(lawHolidayName(year, month, day), nullptr);
    }

    // Whole years, written out from the law and its amendments.
    void wholeYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("holidays");
        QTest::newRow("1989: two reigns")
            << 1989
            << QStringList {"01-01 元日",         "01-02 振替休日",     "01-15 成人の日",
                            "01-16 振替休日",     "02-11 建国記念の日", "02-24 昭和天皇の大喪の礼",
                            "03-21 春分の日",     "04-29 みどりの日",   "05-03 憲法記念日",
                            "05-04 国民の休日",   "05-05 こどもの日",   "09-15 敬老の日",
                            "09-23 秋分の日",     "10-10 体育の日",     "11-03 文化の日",
                            "11-23 勤労感謝の日", "12-23 天皇誕生日"};
        QTest::newRow("2021: the Games moved")
            << 2021 << QStringList {"01-01 元日",       "01-11 成人の日",     "02-11 建国記念の日",
                                    "02-23 天皇誕生日", "03-20 春分の日",     "04-29 昭和の日",
                                    "05-03 憲法記念日", "05-04 みどりの日",   "05-05 こどもの日",
                                    "07-22 海の日",     "07-23 スポーツの日", "08-08 山の日",
                                    "08-09 振替休日",   "09-20 敬老の日",     "09-23 秋分の日",
                                    "11-03 文化の日",   "11-23 勤労感謝の日"};
        // In 2026, 3 May is a Sunday, so the substitute passes the 4th and 5th to the 6th. Monday
        // the 21st of September and Wednesday the 23rd enclose the 22nd.
        QTest::newRow("2026") << 2026 << QStringList {"01-01 元日",         "01-12 成人の日",
                                                      "02-11 建国記念の日", "02-23 天皇誕生日",
                                                      "03-20 春分の日",     "04-29 昭和の日",
                                                      "05-03 憲法記念日",   "05-04 みどりの日",
                                                      "05-05 こどもの日",   "05-06 振替休日",
                                                      "07-20 海の日",       "08-11 山の日",
                                                      "09-21 敬老の日",     "09-22 国民の休日",
                                                      "09-23 秋分の日",     "10-12 スポーツの日",
                                                      "11-03 文化の日",     "11-23 勤労感謝の日"};
    }

    void wholeYears()
    {
        QFETCH(int, year);
        QFETCH(QStringList, holidays);
        // The full ordered lists are compared, so a missing, extra, misnamed or misplaced holiday
        // fails the row.
        QCOMPARE(holidaysOf(year), holidays);
    }
};

// No widgets are used, so QTEST_APPLESS_MAIN runs without an application object.
QTEST_APPLESS_MAIN(TestLawHolidays)
#include "tst_law_holidays.moc"
