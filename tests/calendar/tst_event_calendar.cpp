// The user's calendars: which days of a month carry events, over files shaped as calendar
// programs export them, and the refusal of what is no calendar.
#include "core/calendar/event_calendar.h"
#include "support/ics_fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QTimeZone Tokyo("Asia/Tokyo");
const QTimeZone LosAngeles("America/Los_Angeles");
const QTimeZone NewYork("America/New_York");
const QTimeZone Utc = QTimeZone::utc();

// The days (1-based) that carry an event, only those of the given summary unless it is empty.
QList<int> daysWith(const QList<QList<events::Event>> &month, const QString &summary = {})
{
    QList<int> days;
    for (int i = 0; i < month.size(); ++i) {
        for (const events::Event &e : month[i]) {
            if (summary.isEmpty() || e.summary == summary) {
                days << i + 1;
                break;
            }
        }
    }
    return days;
}

QList<int> range(int from, int to)
{
    QList<int> days;
    for (int d = from; d <= to; ++d)
        days << d;
    return days;
}

QByteArray calendarOf(const QByteArray &events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Sorano tests//inline//JA\r\n" + events
        + "END:VCALENDAR\r\n";
}

// The starts of the occurrences of summary from year/month on, over months months, each once.
QList<QDateTime> startsOf(const events::Calendar &calendar, const QString &summary, int year,
                          int month, int months, const QTimeZone &zone)
{
    QList<QDateTime> starts;
    for (int i = 0; i < months; ++i) {
        const QDate first = QDate(year, month, 1).addMonths(i);
        for (const QList<events::Event> &day :
             events::eventsOfMonth(calendar, first.year(), first.month(), zone)) {
            for (const events::Event &e : day) {
                if (e.summary == summary && !starts.contains(e.start))
                    starts << e.start;
            }
        }
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

QList<QDate> datesOf(const QList<QDateTime> &starts)
{
    QList<QDate> dates;
    for (const QDateTime &s : starts)
        dates << s.date();
    return dates;
}

} // namespace

class TestEventCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void days_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QTimeZone>("zone");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QList<int>>("expected");

        // All-day events: DTEND is the day after the last, a stay crossing the year marks both
        // months, DURATION counts days, an event with no end is one day. Dates do not move with
        // the zone.
        QTest::newRow("holidays over the new year, December")
            << "company_holidays.ics" << 2024 << 12 << Tokyo << "" << range(28, 31);
        QTest::newRow("holidays over the new year, January")
            << "company_holidays.ics" << 2025 << 1 << Tokyo << "" << range(1, 3);
        QTest::newRow("all-day dates in another zone")
            << "company_holidays.ics" << 2025 << 1 << LosAngeles << "" << range(1, 3);
        QTest::newRow("May: 3 to 6, and 30 alone (its DTEND 31 excluded)")
            << "company_holidays.ics" << 2025 << 5 << Tokyo << "" << QList<int> {3, 4, 5, 6, 30};
        QTest::newRow("no end: one day")
            << "company_holidays.ics" << 2025 << 6 << Tokyo << "" << QList<int> {1};
        QTest::newRow("DURATION P5D")
            << "company_holidays.ics" << 2025 << 8 << Tokyo << "" << range(13, 17);

        // Mondays at 10:00 JST until 31 March. January: 13 left out by EXDATE, 20 moved to
        // Wednesday 22. February: 10 moved to 5 March, 24 cancelled. April: the rule has ended.
        QTest::newRow("meeting, January")
            << "weekly_meeting.ics" << 2025 << 1 << Tokyo << "定例会議" << QList<int> {6, 22, 27};
        QTest::newRow("meeting, February: moved out and cancelled")
            << "weekly_meeting.ics" << 2025 << 2 << Tokyo << "定例会議" << QList<int> {3, 17};
        QTest::newRow("meeting, March: one moved in, UNTIL includes the 31st")
            << "weekly_meeting.ics" << 2025 << 3 << Tokyo << "定例会議"
            << QList<int> {3, 5, 10, 17, 24, 31};
        QTest::newRow("meeting, April: ended")
            << "weekly_meeting.ics" << 2025 << 4 << Tokyo << "定例会議" << QList<int> {};
        // 10:00 JST is 17:00 of the day before in Los Angeles (18:00 from 9 March, summer
        // time); the meeting moved to 22 Jan 15:00 JST is 21 Jan 22:00 there.
        QTest::newRow("meeting, January in Los Angeles")
            << "weekly_meeting.ics" << 2025 << 1 << LosAngeles << "定例会議"
            << QList<int> {5, 21, 26};
        QTest::newRow("meeting, March in Los Angeles")
            << "weekly_meeting.ics" << 2025 << 3 << LosAngeles << "定例会議"
            << QList<int> {2, 4, 9, 16, 23, 30};
        // RDATEs: two more dates in the event's zone, and a period of 26 hours from 18 Sep
        // 23:00 UTC (19 Sep 08:00 JST to 20 Sep 10:00 JST).
        QTest::newRow("RDATE and RDATE period") << "weekly_meeting.ics" << 2025 << 9 << Tokyo
                                                << "研修" << QList<int> {5, 12, 19, 20, 26};

        // A yearly birthday since 1985; nothing before it began.
        QTest::newRow("birthday, forty years on")
            << "birthday.ics" << 2025 << 4 << Tokyo << "母の誕生日" << QList<int> {12};
        QTest::newRow("birthday, first year")
            << "birthday.ics" << 1985 << 4 << Tokyo << "母の誕生日" << QList<int> {12};
        QTest::newRow("birthday, before birth")
            << "birthday.ics" << 1984 << 4 << Tokyo << "母の誕生日" << QList<int> {};
        QTest::newRow("birthday, other month")
            << "birthday.ics" << 2025 << 3 << Tokyo << "母の誕生日" << QList<int> {};

        // All-day rubbish collection on Tuesdays and Fridays; 11 March left out by a date, 14
        // March moved to the 15th by an override named by its date.
        QTest::newRow("all-day series, date exclusions")
            << "birthday.ics" << 2025 << 3 << Tokyo << "燃えるゴミ"
            << QList<int> {4, 7, 15, 18, 21, 25, 28};

        // Rules begun in 1990 and asked about in March 2025: the step of each rule must hold
        // (every third day from 1 Jan 1990; every other Wednesday from 3 Jan 1990; the second
        // Tuesday). A rule with COUNT ends on its 12858th day, 15 March 2025, 12:00 UTC.
        QTest::newRow("every third day since 1990")
            << "long_rules.ics" << 2025 << 3 << Tokyo << "三日ごと"
            << QList<int> {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
        QTest::newRow("every other week since 1990")
            << "long_rules.ics" << 2025 << 3 << Tokyo << "隔週" << QList<int> {12, 26};
        QTest::newRow("second Tuesday")
            << "long_rules.ics" << 2025 << 3 << Tokyo << "第二火曜" << QList<int> {11};
        QTest::newRow("second Tuesday 09:00 JST in Los Angeles")
            << "long_rules.ics" << 2025 << 3 << LosAngeles << "第二火曜" << QList<int> {10};
        QTest::newRow("COUNT ends mid-month")
            << "long_rules.ics" << 2025 << 3 << Tokyo << "回数つき" << range(1, 15);
        QTest::newRow("COUNT ended")
            << "long_rules.ics" << 2025 << 4 << Tokyo << "回数つき" << QList<int> {};

        // 18:00 PST on 10 Jan is 11:00 JST on the 11th; 17:00 PDT on 14 Mar is 09:00 JST on
        // the 15th.
        QTest::newRow("Los Angeles winter, in Tokyo")
            << "los_angeles.ics" << 2025 << 1 << Tokyo << "" << QList<int> {11};
        QTest::newRow("Los Angeles winter, at home")
            << "los_angeles.ics" << 2025 << 1 << LosAngeles << "" << QList<int> {10};
        QTest::newRow("Los Angeles spring, in Tokyo")
            << "los_angeles.ics" << 2025 << 3 << Tokyo << "" << QList<int> {15};

        // The zone only from the file's VTIMEZONE: 20:00 PST on 10 Jan is 04:00 UTC on the
        // 11th; 16:30 to 17:00 PDT on 14 Mar is 23:30 to 00:00 UTC, which does not reach the
        // 15th (it would, were the summer rule ignored).
        QTest::newRow("file's zone, winter")
            << "custom_vtimezone.ics" << 2025 << 1 << Utc << "" << QList<int> {11};
        QTest::newRow("file's zone, summer rule, ends at 00:00")
            << "custom_vtimezone.ics" << 2025 << 3 << Utc << "" << QList<int> {14};

        // Zones by name alone. 23:00 EDT on 1 Jul is 12:00 JST on the 2nd; 01:00 CEST on 1 Jul
        // is 23:00 UTC on 30 Jun; "Tokyo Standard Time" (a Windows name) 00:30 on 10 Jul is
        // 15:30 UTC on the 9th; 16:00 UTC on 30 Jun is 01:00 JST on 1 Jul.
        QTest::newRow("New York, in Tokyo")
            << "bare_tzid.ics" << 2025 << 7 << Tokyo << "New York" << QList<int> {2};
        QTest::newRow("New York, at home")
            << "bare_tzid.ics" << 2025 << 7 << NewYork << "New York" << QList<int> {1};
        QTest::newRow("Berlin, in UTC")
            << "bare_tzid.ics" << 2025 << 6 << Utc << "Berlin" << QList<int> {30};
        QTest::newRow("Berlin, in Tokyo")
            << "bare_tzid.ics" << 2025 << 7 << Tokyo << "Berlin" << QList<int> {1};
        QTest::newRow("Windows zone name")
            << "bare_tzid.ics" << 2025 << 7 << Utc << "Windows name" << QList<int> {9};
        QTest::newRow("UTC, in UTC")
            << "bare_tzid.ics" << 2025 << 6 << Utc << "UTC" << QList<int> {30};
        QTest::newRow("UTC, in Tokyo")
            << "bare_tzid.ics" << 2025 << 7 << Tokyo << "UTC" << QList<int> {1};

        // A zone whose rules name the hour and minute of the change, as a long-lived mail program
        // writes every zone: 11:00 EST on 15 Jan is 01:00 JST on the 16th; 10:30 EST on 8 Mar
        // (the change is on the 9th) is 00:30 JST on the 9th; 10:30 EDT on 1 Nov (the change
        // back is on the 2nd) is 23:30 JST on the 1st.
        QTest::newRow("Eastern with BYHOUR, in Tokyo")
            << "eastern_byhour.ics" << 2025 << 1 << Tokyo << "Winter meeting" << QList<int> {16};
        QTest::newRow("Eastern with BYHOUR, before the change")
            << "eastern_byhour.ics" << 2025 << 3 << Tokyo << "Before the change" << QList<int> {9};
        QTest::newRow("Eastern with BYHOUR, before the change back")
            << "eastern_byhour.ics" << 2025 << 11 << Tokyo << "Before the change back"
            << QList<int> {1};

        // Floating times read the same clock in any zone: 23:30 to 00:30 marks both days, an
        // instant at 00:00 its day, an end at 00:00 not the next day, P2DT3H from the 20th
        // 09:00 reaches the 22nd, an instant on the evening of the 30th stays in April.
        QTest::newRow("floating in Tokyo") << "floating.ics" << 2025 << 4 << Tokyo << ""
                                           << QList<int> {1, 2, 5, 10, 20, 21, 22, 30};
        QTest::newRow("floating in Los Angeles") << "floating.ics" << 2025 << 4 << LosAngeles << ""
                                                 << QList<int> {1, 2, 5, 10, 20, 21, 22, 30};
        QTest::newRow("floating, the month after")
            << "floating.ics" << 2025 << 5 << Tokyo << "" << QList<int> {};

        // A cancelled event and a cancelled series (with an instance moved) are left out.
        QTest::newRow("cancelled")
            << "cancelled.ics" << 2025 << 6 << Tokyo << "" << QList<int> {12};
    }

    void days()
    {
        QFETCH(QString, file);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QTimeZone, zone);
        QFETCH(QString, summary);
        QFETCH(QList<int>, expected);
        QVERIFY(zone.isValid());
        const events::Calendar calendar = events::parseCalendar(icsfixture::bytes(file));
        QVERIFY2(calendar.ok, qPrintable(calendar.error));
        const auto days = events::eventsOfMonth(calendar, year, month, zone);
        QCOMPARE(days.size(), QDate(year, month, 1).daysInMonth());
        QCOMPARE(daysWith(days, summary), expected);
    }

    void names()
    {
        QCOMPARE(events::parseCalendar(icsfixture::bytes(u"company_holidays.ics"_s)).name,
                 u"会社の休日"_s);
        QCOMPARE(events::parseCalendar(icsfixture::bytes(u"birthday.ics"_s)).name, QString());
    }

    // What an occurrence says of itself, in the zone asked.
    void eventFields()
    {
        const auto spring = events::eventsOfMonth(
            events::parseCalendar(icsfixture::bytes(u"los_angeles.ics"_s)), 2025, 3, Tokyo);
        QCOMPARE(spring[14].size(), 1);
        const events::Event &webinar = spring[14].first();
        QCOMPARE(webinar.summary, u"Webinar (spring)"_s);
        QVERIFY(!webinar.allDay);
        QCOMPARE(webinar.start, QDateTime(QDate(2025, 3, 15), QTime(9, 0), Tokyo));
        QCOMPARE(webinar.end, QDateTime(QDate(2025, 3, 15), QTime(10, 0), Tokyo));
        QCOMPARE(webinar.start.timeZone(), Tokyo);

        const auto january = events::eventsOfMonth(
            events::parseCalendar(icsfixture::bytes(u"company_holidays.ics"_s)), 2025, 1, Tokyo);
        const events::Event &holiday = january[0].first();
        QCOMPARE(holiday.summary, u"年末年始休暇"_s);
        QVERIFY(holiday.allDay);
        QCOMPARE(holiday.start, QDateTime(QDate(2024, 12, 28), QTime(0, 0), Tokyo));
        QCOMPARE(holiday.end, QDateTime(QDate(2025, 1, 4), QTime(0, 0), Tokyo));

        // Text values come unescaped.
        const auto escaped = events::eventsOfMonth(
            events::parseCalendar(calendarOf("BEGIN:VEVENT\r\nUID:e\r\nDTSTART;VALUE=DATE:"
                                             "20250301\r\nSUMMARY:打ち合わせ\\, 資料\\;持参\r\n"
                                             "END:VEVENT\r\n")),
            2025, 3, Tokyo);
        QCOMPARE(escaped[0].first().summary, u"打ち合わせ, 資料;持参"_s);
    }

    // A day's events by start, the all-day ones first, whatever their order in the file; an
    // event of several days is on each of its days.
    void order()
    {
        const events::Calendar calendar = events::parseCalendar(calendarOf(
            "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20250302T150000\r\nSUMMARY:午後\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20250302T090000\r\nSUMMARY:朝\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20250302\r\nDTEND;VALUE=DATE:20250304"
            "\r\nSUMMARY:出張\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20250301T220000\r\nDTEND:20250302T080000\r\n"
            "SUMMARY:夜行\r\nEND:VEVENT\r\n"));
        const auto days = events::eventsOfMonth(calendar, 2025, 3, Tokyo);
        QStringList second, third;
        for (const events::Event &e : days[1])
            second << e.summary;
        for (const events::Event &e : days[2])
            third << e.summary;
        QCOMPARE(second, (QStringList {u"夜行"_s, u"出張"_s, u"朝"_s, u"午後"_s}));
        QCOMPARE(third, QStringList {u"出張"_s});
    }

    // Zones named by a TZID without a VTIMEZONE: Qt's own names (IANA, Windows, IANA after a
    // prefix) are those zones; any other word is the floating time of the zone asked, never UTC.
    void bareZones_data()
    {
        QTest::addColumn<QByteArray>("tzid");
        QTest::addColumn<QTimeZone>("zone");
        QTest::addColumn<QDateTime>("start");
        // 20:00 on 10 Mar 2025.
        QTest::newRow("JST, in Tokyo")
            << QByteArray("JST") << Tokyo << QDateTime(QDate(2025, 3, 10), QTime(20, 0), Tokyo);
        QTest::newRow("JST, in Los Angeles")
            << QByteArray("JST") << LosAngeles
            << QDateTime(QDate(2025, 3, 10), QTime(20, 0), LosAngeles);
        QTest::newRow("Tokyo") << QByteArray("Tokyo") << Tokyo
                               << QDateTime(QDate(2025, 3, 10), QTime(20, 0), Tokyo);
        QTest::newRow("Eastern") << QByteArray("Eastern") << Tokyo
                                 << QDateTime(QDate(2025, 3, 10), QTime(20, 0), Tokyo);
        // 20:00 JST is 11:00 UTC.
        QTest::newRow("Windows name") << QByteArray("Tokyo Standard Time") << Utc
                                      << QDateTime(QDate(2025, 3, 10), QTime(11, 0), Utc);
        // 20:00 EDT (summer time from the 9th) is 00:00 UTC, 09:00 JST on the 11th.
        QTest::newRow("IANA name") << QByteArray("America/New_York") << Tokyo
                                   << QDateTime(QDate(2025, 3, 11), QTime(9, 0), Tokyo);
        QTest::newRow("IANA name after a prefix")
            << QByteArray("/mozilla.org/20050126_1/America/New_York") << Tokyo
            << QDateTime(QDate(2025, 3, 11), QTime(9, 0), Tokyo);
    }

    void bareZones()
    {
        QFETCH(QByteArray, tzid);
        QFETCH(QTimeZone, zone);
        QFETCH(QDateTime, start);
        const events::Calendar calendar = events::parseCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=\"" + tzid
                       + "\":20250310T200000\r\nSUMMARY:z\r\nEND:VEVENT\r\n"));
        QCOMPARE(startsOf(calendar, u"z"_s, 2025, 3, 1, zone), QList<QDateTime> {start});
    }

    // Weekly rules with an interval and a week start, from RFC 5545's own pair and worked out by
    // hand: the weeks are those begun on WKST, the first the one that holds DTSTART.
    void weekStart_data()
    {
        QTest::addColumn<QByteArray>("dtstart");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QList<QDate>>("expected");
        const auto days = [](int y, int m, std::initializer_list<int> ds) {
            QList<QDate> list;
            for (int d : ds)
                list << QDate(y, m, d);
            return list;
        };
        QTest::newRow("RFC, WKST=MO")
            << QByteArray("19970805T090000")
            << QByteArray("FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO")
            << days(1997, 8, {5, 10, 19, 24});
        QTest::newRow("RFC, WKST=SU")
            << QByteArray("19970805T090000")
            << QByteArray("FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU")
            << days(1997, 8, {5, 17, 19, 31});
        // Weeks from Saturday 4 Jan (Monday 6th is before the start), 18 Jan, 1 Feb.
        QTest::newRow("WKST=SA, MO and TU")
            << QByteArray("20250107T100000")
            << QByteArray("FREQ=WEEKLY;WKST=SA;INTERVAL=2;BYDAY=MO,TU;COUNT=5")
            << days(2025, 1, {7, 20, 21}) + days(2025, 2, {3, 4});
        // Weeks from Tuesday 7 Jan: its Monday is the 13th.
        QTest::newRow("WKST=TU, MO and TU")
            << QByteArray("20250107T100000")
            << QByteArray("FREQ=WEEKLY;WKST=TU;INTERVAL=2;BYDAY=MO,TU;COUNT=5")
            << days(2025, 1, {7, 13, 21, 27}) + days(2025, 2, {4});
        // Weeks from Sunday 29 Dec (its Sunday before the start), 12 Jan, 26 Jan.
        QTest::newRow("WKST=SU, SU and WE")
            << QByteArray("20250101T100000")
            << QByteArray("FREQ=WEEKLY;WKST=SU;INTERVAL=2;BYDAY=SU,WE;COUNT=5")
            << days(2025, 1, {1, 12, 15, 26, 29});
        // Weeks from Monday 30 Dec: its Sunday is 5 Jan.
        QTest::newRow("WKST=MO, SU and WE")
            << QByteArray("20250101T100000")
            << QByteArray("FREQ=WEEKLY;WKST=MO;INTERVAL=2;BYDAY=SU,WE;COUNT=5")
            << days(2025, 1, {1, 5, 15, 19, 29});
        // Every third week; weeks from Friday 27 Dec (its Friday before the start), then 17 Jan
        // and 7 Feb.
        QTest::newRow("WKST=FR, every third week")
            << QByteArray("20250102T100000")
            << QByteArray("FREQ=WEEKLY;WKST=FR;INTERVAL=3;BYDAY=FR,TH;COUNT=5")
            << days(2025, 1, {2, 17, 23}) + days(2025, 2, {7, 13});
        // Weeks from Thursday 2 Jan, then 23 Jan and 13 Feb.
        QTest::newRow("WKST=TH, every third week")
            << QByteArray("20250102T100000")
            << QByteArray("FREQ=WEEKLY;WKST=TH;INTERVAL=3;BYDAY=FR,TH;COUNT=5")
            << days(2025, 1, {2, 3, 23, 24}) + days(2025, 2, {13});
        // Without end, asked months later: still every other week from the start's week.
        QTest::newRow("WKST=SA, no end") << QByteArray("20250107T100000")
                                         << QByteArray("FREQ=WEEKLY;WKST=SA;INTERVAL=2;BYDAY=MO,TU")
                                         << days(2025, 1, {7, 20, 21})
                + days(2025, 2, {3, 4, 17, 18}) + days(2025, 3, {3, 4, 17, 18, 31});
    }

    void weekStart()
    {
        QFETCH(QByteArray, dtstart);
        QFETCH(QByteArray, rule);
        QFETCH(QList<QDate>, expected);
        const events::Calendar calendar = events::parseCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:w\r\nDTSTART:" + dtstart
                       + "\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\nSUMMARY:w\r\nEND:VEVENT\r\n"));
        QCOMPARE(datesOf(startsOf(calendar, u"w"_s, expected.first().year(),
                                  expected.first().month(), 3, Tokyo)),
                 expected);
    }

    // Each occurrence lasts as the first: DTEND less DTSTART is exact, so three hours from
    // 01:00 on the night clocks go forward (9 Mar in New York) end at 05:00; a DURATION of a
    // day is a day on the clock (23 hours that night), one of hours is exact.
    void lengthAcrossClockChange_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("DTEND") << QByteArray("DTEND;TZID=America/New_York:20250308T040000")
                               << QDateTime(QDate(2025, 3, 9), QTime(5, 0), NewYork);
        QTest::newRow("DURATION of hours")
            << QByteArray("DURATION:PT3H") << QDateTime(QDate(2025, 3, 9), QTime(5, 0), NewYork);
        QTest::newRow("DURATION of a day")
            << QByteArray("DURATION:P1D") << QDateTime(QDate(2025, 3, 10), QTime(1, 0), NewYork);
    }

    void lengthAcrossClockChange()
    {
        QFETCH(QByteArray, end);
        QFETCH(QDateTime, expected);
        const auto march = events::eventsOfMonth(
            events::parseCalendar(calendarOf(
                "BEGIN:VEVENT\r\nUID:l\r\nDTSTART;TZID=America/New_York:20250308T010000\r\n" + end
                + "\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:l\r\nEND:VEVENT\r\n")),
            2025, 3, NewYork);
        const QDateTime start(QDate(2025, 3, 9), QTime(1, 0), NewYork);
        const auto ninth = std::find_if(march[8].cbegin(), march[8].cend(),
                                        [&](const events::Event &e) { return e.start == start; });
        QVERIFY(ninth != march[8].cend());
        QCOMPARE(ninth->end, expected);
    }

    // What a series leaves out or changes: an X- part of the rule is ignored, EXRULE's
    // occurrences are left out, and RANGE=THISANDFUTURE moves the occurrence it names and all
    // later ones (here a day and four hours later, two hours long, renamed).
    void seriesChanges_data()
    {
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("X- part of a rule")
            << QByteArray("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20250303T100000\r\n"
                          "RRULE:FREQ=WEEKLY;X-NAME=foo;COUNT=3\r\nSUMMARY:s\r\nEND:VEVENT\r\n")
            << u"s"_s << QList<int> {3, 10, 17};
        QTest::newRow("X- part, folded rule")
            << QByteArray("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20250303T100000\r\n"
                          "RRULE:FREQ=WEEKLY;X-EVOLUTION-\r\n ENDDATE=20250317T010000Z;COUNT=3\r\n"
                          "SUMMARY:s\r\nEND:VEVENT\r\n")
            << u"s"_s << QList<int> {3, 10, 17};
        // DTSTART on a day the rule does not name is an occurrence of its own, once.
        QTest::newRow("DTSTART off the rule")
            << QByteArray("BEGIN:VEVENT\r\nUID:o\r\nDTSTART:20250304T100000\r\n"
                          "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;UNTIL=20250314T235959\r\n"
                          "SUMMARY:s\r\nEND:VEVENT\r\n")
            << u"s"_s << QList<int> {4, 5, 7, 10, 12, 14};
        QTest::newRow("EXRULE") << QByteArray(
            "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20250303T100000\r\n"
            "RRULE:FREQ=DAILY;COUNT=10\r\nEXRULE:FREQ=WEEKLY;BYDAY=SA,SU\r\n"
            "SUMMARY:s\r\nEND:VEVENT\r\n")
                                << u"s"_s << QList<int> {3, 4, 5, 6, 7, 10, 11, 12};
        const QByteArray future
            = "BEGIN:VEVENT\r\nUID:f\r\nDTSTART;TZID=Asia/Tokyo:20250303T100000\r\n"
              "DTEND;TZID=Asia/Tokyo:20250303T110000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:定例\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:f\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Asia/Tokyo:"
              "20250317T100000\r\nDTSTART;TZID=Asia/Tokyo:20250318T140000\r\n"
              "DTEND;TZID=Asia/Tokyo:20250318T160000\r\nSUMMARY:新定例\r\nEND:VEVENT\r\n";
        QTest::newRow("THISANDFUTURE, before") << future << u"定例"_s << QList<int> {3, 10};
        QTest::newRow("THISANDFUTURE, after") << future << u"新定例"_s << QList<int> {18, 25};
    }

    void seriesChanges()
    {
        QFETCH(QByteArray, events);
        QFETCH(QString, summary);
        QFETCH(QList<int>, expected);
        const auto march
            = events::eventsOfMonth(events::parseCalendar(calendarOf(events)), 2025, 3, Tokyo);
        QCOMPARE(daysWith(march, summary), expected);
    }

    // Later occurrences of a THISANDFUTURE override keep its time and length.
    void thisAndFutureTimes()
    {
        const events::Calendar calendar = events::parseCalendar(calendarOf(
            "BEGIN:VEVENT\r\nUID:f\r\nDTSTART;TZID=Asia/Tokyo:20250303T100000\r\n"
            "DTEND;TZID=Asia/Tokyo:20250303T110000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:定例\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:f\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Asia/Tokyo:"
            "20250317T100000\r\nDTSTART;TZID=Asia/Tokyo:20250318T140000\r\n"
            "DTEND;TZID=Asia/Tokyo:20250318T160000\r\nSUMMARY:新定例\r\nEND:VEVENT\r\n"));
        const auto april = events::eventsOfMonth(calendar, 2025, 4, Tokyo);
        QCOMPARE(daysWith(april, u"新定例"_s), (QList<int> {1, 8, 15, 22, 29}));
        QCOMPARE(daysWith(april, u"定例"_s), QList<int> {});
        QCOMPARE(april[7].first().start, QDateTime(QDate(2025, 4, 8), QTime(14, 0), Tokyo));
        QCOMPARE(april[7].first().end, QDateTime(QDate(2025, 4, 8), QTime(16, 0), Tokyo));
    }

    void refusal_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\r\n  \n\t\n");
        QTest::newRow("web page") << QByteArray(
            "<!DOCTYPE html>\n<html lang=\"ja\"><head><title>ログイン</title></head>\n"
            "<body><form action=\"/login\"></form></body></html>\n");
        QTest::newRow("address book")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:山田 太郎\r\nEND:VCARD\r\n");
        QTest::newRow("cut short")
            << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20250101\r\n");
        QTest::newRow("plain text") << QByteArray("今月の予定: 3日 会議\n");
        QByteArray noise(4096, '\0');
        QRandomGenerator random(20250301);
        for (char &c : noise)
            c = char(random.bounded(256));
        QTest::newRow("random bytes") << noise;
    }

    void refusal()
    {
        QFETCH(QByteArray, text);
        const events::Calendar calendar = events::parseCalendar(text);
        QVERIFY(!calendar.ok);
        QVERIFY(!calendar.error.isEmpty());
        // Its months are empty, not missing, so callers need not check again.
        const auto days = events::eventsOfMonth(calendar, 2025, 2);
        QCOMPARE(days.size(), 28);
        QCOMPARE(daysWith(days), QList<int> {});
    }

    void monthOutOfRange()
    {
        const events::Calendar calendar
            = events::parseCalendar(icsfixture::bytes(u"birthday.ics"_s));
        QVERIFY(events::eventsOfMonth(calendar, 2025, 0).isEmpty());
        QVERIFY(events::eventsOfMonth(calendar, 2025, 13).isEmpty());
        QVERIFY(events::eventsOfMonth(calendar, 0, 4).isEmpty());
        QVERIFY(events::eventsOfMonth(calendar, 10000, 4).isEmpty());
    }

    // Rules and zones that would keep libical busy for minutes: the month still comes back.
    // A zone whose observance changes every minute is not used; its name still says where the
    // event is (12:00 EDT is 01:00 JST the next day). A rule every second since 1990 is cut
    // short, but the event's own start still counts.
    void hostile()
    {
        const events::Calendar calendar = events::parseCalendar(calendarOf(
            "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\n"
            "DTSTART:19700101T000000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\n"
            "RRULE:FREQ=MINUTELY\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
            "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;TZID=America/New_York:20250710T120000\r\n"
            "SUMMARY:zone\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:19900101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
            "SUMMARY:seconds\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20250705T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
            "SUMMARY:seconds\r\nEND:VEVENT\r\n"));
        QVERIFY(calendar.ok);
        const auto july = events::eventsOfMonth(calendar, 2025, 7, Tokyo);
        QCOMPARE(daysWith(july, u"zone"_s), QList<int> {11});
        QVERIFY(daysWith(july, u"seconds"_s).contains(5));
        const auto january = events::eventsOfMonth(calendar, 1990, 1, Utc);
        QCOMPARE(daysWith(january, u"seconds"_s).value(0), 1);
    }

    // Bounds are per series: 2,000 daily series that ended long ago (each more days than one
    // month's asking used to allow in all) leave a running series after them shown, and cost
    // nothing when a later month is asked.
    void endedSeries()
    {
        QByteArray text;
        for (int i = 0; i < 2000; ++i) {
            text += "BEGIN:VEVENT\r\nUID:ended" + QByteArray::number(i)
                + "\r\nDTSTART:20000101T090000\r\nRRULE:FREQ=DAILY;COUNT=500\r\n"
                  "SUMMARY:ended\r\nEND:VEVENT\r\n";
        }
        text += "BEGIN:VEVENT\r\nUID:running\r\nDTSTART:20240101T090000\r\n"
                "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nSUMMARY:running\r\nEND:VEVENT\r\n";
        const events::Calendar calendar = events::parseCalendar(calendarOf(text));
        QCOMPARE(calendar.cutShort, 0);
        bool cut = true;
        const auto march = events::eventsOfMonth(calendar, 2025, 3, Tokyo, &cut);
        QVERIFY(!cut);
        QCOMPARE(daysWith(march, u"running"_s), (QList<int> {3, 10, 17, 24, 31}));
        QCOMPARE(daysWith(march, u"ended"_s), QList<int> {});
        // Their last days (COUNT=500 from 1 Jan 2000 ends on 14 May 2001) are right.
        const auto may = events::eventsOfMonth(calendar, 2001, 5, Utc);
        QCOMPARE(may[13].size(), 2000);
        QCOMPARE(may[14].size(), 0);
    }

    // A calendar whose rules were cut short says so: a COUNT of millions every second is walked
    // only part way when read; a rule every second without end fills a month only part way.
    void cutShort()
    {
        const events::Calendar counted = events::parseCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20250301T000000Z\r\n"
                       "RRULE:FREQ=SECONDLY;COUNT=50000000\r\nSUMMARY:c\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20250301T000000Z\r\n"
                       "RRULE:FREQ=DAILY;COUNT=30\r\nSUMMARY:d\r\nEND:VEVENT\r\n"));
        QCOMPARE(counted.cutShort, 1);
        QCOMPARE(daysWith(events::eventsOfMonth(counted, 2025, 3, Utc), u"d"_s), range(1, 30));
        const events::Calendar endless = events::parseCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20250301T000000Z\r\n"
                       "RRULE:FREQ=SECONDLY\r\nSUMMARY:e\r\nEND:VEVENT\r\n"));
        QCOMPARE(endless.cutShort, 0);
        bool cut = false;
        events::eventsOfMonth(endless, 2025, 3, Utc, &cut);
        QVERIFY(cut);
        events::eventsOfMonth(endless, 2025, 1, Utc, &cut);
        QVERIFY(!cut);
    }

    // 2,000 zones whose rules begin in year 1, each with an event: read and a month given in
    // bounded time, and each zone still right (12:00 at -0400 in July is 01:00 JST the next
    // day). The limit is generous for sanitizer builds; a release build takes well under a
    // second.
    void zonesFromYearOne()
    {
        QByteArray text;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray id = "Zone " + QByteArray::number(i);
            text += "BEGIN:VTIMEZONE\r\nTZID:" + id
                + "\r\nBEGIN:STANDARD\r\nDTSTART:00011104T020000\r\n"
                  "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=1SU;BYMONTH=11\r\n"
                  "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
                  "BEGIN:DAYLIGHT\r\nDTSTART:00010311T020000\r\n"
                  "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=2SU;BYMONTH=3\r\n"
                  "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
                  "BEGIN:VEVENT\r\nUID:z"
                + QByteArray::number(i) + "\r\nDTSTART;TZID=\"" + id
                + "\":20250710T120000\r\nSUMMARY:z\r\nEND:VEVENT\r\n";
        }
        QElapsedTimer timer;
        timer.start();
        const auto july
            = events::eventsOfMonth(events::parseCalendar(calendarOf(text)), 2025, 7, Tokyo);
        QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(july[10].size(), 2000);
        QCOMPARE(daysWith(july), QList<int> {11});
    }

    // A line of 8 MiB (an inline attachment, a pasted page) is left out in bounded time, and
    // the event around it is read.
    void longLine()
    {
        const QByteArray text = calendarOf(
            "BEGIN:VEVENT\r\nUID:l\r\nDTSTART:20250305T100000\r\nDESCRIPTION:"
            + QByteArray(8 * 1024 * 1024, 'a') + "\r\nSUMMARY:長い説明\r\nEND:VEVENT\r\n");
        QElapsedTimer timer;
        timer.start();
        const auto march = events::eventsOfMonth(events::parseCalendar(text), 2025, 3, Tokyo);
        QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(daysWith(march, u"長い説明"_s), QList<int> {5});
    }

    // A large calendar: 5000 events, every third a daily or weekly rule since 1990 or 2000,
    // the rest single events spread over 2025. Two days are checked against counts worked out
    // from the same pattern.
    void large()
    {
        QByteArray text;
        const QDate base(1990, 1, 1);
        for (int i = 0; i < 5000; ++i) {
            QByteArray event = "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "@large\r\n";
            if (i % 3 == 0) {
                // Every seventh day from 1 to 7 Jan 1990 (by i), or weekly from 2000 on
                // Mondays when i is even.
                const QDate start = i % 2 ? base.addDays(i % 7) : QDate(2000, 1, 3);
                event += "DTSTART;TZID=Asia/Tokyo:" + start.toString(u"yyyyMMdd").toLatin1()
                    + "T080000\r\nDURATION:PT1H\r\n"
                    + (i % 2 ? "RRULE:FREQ=DAILY;INTERVAL=7\r\n" : "RRULE:FREQ=WEEKLY\r\n");
            } else {
                const QDate day = QDate(2025, 1, 1).addDays(i % 365);
                event += "DTSTART;TZID=Asia/Tokyo:" + day.toString(u"yyyyMMdd").toLatin1()
                    + "T190000\r\nDTEND;TZID=Asia/Tokyo:" + day.toString(u"yyyyMMdd").toLatin1()
                    + "T200000\r\n";
            }
            text += event + "SUMMARY:予定" + QByteArray::number(i) + "\r\nEND:VEVENT\r\n";
        }
        const events::Calendar calendar = events::parseCalendar(calendarOf(text));
        QVERIFY(calendar.ok);
        const auto march = events::eventsOfMonth(calendar, 2025, 3, Tokyo);
        for (const int day : {10, 13}) {
            const QDate date(2025, 3, day);
            int expected = 0;
            for (int i = 0; i < 5000; ++i) {
                if (i % 3 == 0 && i % 2)
                    expected += base.addDays(i % 7).daysTo(date) % 7 == 0;
                else if (i % 3 == 0)
                    expected += date.dayOfWeek() == Qt::Monday;
                else
                    expected += QDate(2025, 1, 1).addDays(i % 365) == date;
            }
            QCOMPARE(march[day - 1].size(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestEventCalendar)
#include "tst_event_calendar.moc"
