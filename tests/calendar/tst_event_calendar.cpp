// The user's calendars: which days of a month carry events, over files shaped as calendar
// programs export them, and the refusal of what is no calendar.
#include "core/calendar/event_calendar.h"
#include "support/ics_fixtures.h"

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
