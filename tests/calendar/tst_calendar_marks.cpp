// The user's calendars on a month's days: which days are off, which are marked, and what a day's
// tip says.
#include "core/calendar/calendar_marks.h"
#include "support/ics_fixtures.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

events::Calendar fixture(const char *name)
{
    return events::parseCalendar(icsfixture::bytes(QLatin1String(name)));
}

const QTimeZone Tokyo("Asia/Tokyo");

} // namespace

class TestCalendarMarks : public QObject
{
    Q_OBJECT

    events::MonthMarks january;

private Q_SLOTS:
    void initTestCase()
    {
        const QList<events::MarkingCalendar> calendars {
            {fixture("company_holidays.ics"), true},
            {fixture("weekly_meeting.ics"), false},
            {fixture("birthday.ics"), false},
        };
        for (const events::MarkingCalendar &c : calendars)
            QVERIFY2(c.calendar.ok, qPrintable(c.calendar.error));
        january = events::monthMarks(calendars, 2025, 1, Tokyo);
        QCOMPARE(january.days.size(), 31);
    }

    // January 2025 with the company's days off, the Monday meeting and the Tuesday and Friday
    // collections.
    void januaryDays_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("tip");
        // The year-end break runs to the 4th, exclusive.
        QTest::newRow("1st, break") << 1 << true << false << u"年末年始休暇"_s;
        QTest::newRow("3rd, break's last day") << 3 << true << false << u"年末年始休暇"_s;
        QTest::newRow("4th, back") << 4 << false << false << QString();
        QTest::newRow("6th, first meeting") << 6 << false << true << u"10:00 定例会議"_s;
        QTest::newRow("7th, first collection") << 7 << false << true << u"燃えるゴミ"_s;
        QTest::newRow("13th, meeting left out") << 13 << false << false << QString();
        QTest::newRow("20th, meeting moved away") << 20 << false << false << QString();
        QTest::newRow("22nd, moved here") << 22 << false << true << u"15:00 定例会議"_s;
        QTest::newRow("31st, a Friday") << 31 << false << true << u"燃えるゴミ"_s;
    }

    void januaryDays()
    {
        QFETCH(int, day);
        QFETCH(bool, off);
        QFETCH(bool, marked);
        QFETCH(QString, tip);
        const events::DayMarks &d = january.days[day - 1];
        QCOMPARE(d.off, off);
        QCOMPARE(d.marked, marked);
        QCOMPARE(events::dayTip(QString(), d), tip);
    }

    // Five events by start time, all-day ones first, then how many more; the holiday's name
    // leads.
    void busyDayTip()
    {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\n";
        for (int hour : {18, 9, 14, 11, 16, 8, 20}) {
            ics += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(hour)
                + "@t\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250210T"
                + QByteArray::number(hour).rightJustified(2, '0') + "0000\r\nSUMMARY:予定"
                + QByteArray::number(hour) + "\r\nEND:VEVENT\r\n";
        }
        ics += "BEGIN:VEVENT\r\nUID:allday@t\r\nDTSTAMP:20250101T000000Z\r\n"
               "DTSTART;VALUE=DATE:20250210\r\nSUMMARY:出張\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const events::MonthMarks marks
            = events::monthMarks({{events::parseCalendar(ics), false}}, 2025, 2, Tokyo);
        QCOMPARE(
            events::dayTip(u"建国記念の日"_s, marks.days[9]),
            u"建国記念の日\n出張\n8:00 予定8\n9:00 予定9\n11:00 予定11\n14:00 予定14\n他 3 件"_s);
        // The days before and after are untouched.
        QCOMPARE(marks.days[8], events::DayMarks());
        QCOMPARE(marks.days[10], events::DayMarks());
    }

    // However many events a day has, the tip counts the rest exactly.
    void crowdedDay()
    {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\n";
        for (int i = 0; i < 1200; ++i) {
            ics += "BEGIN:VEVENT\r\nUID:c" + QByteArray::number(i)
                + "@t\r\nDTSTART:20250210T100000\r\nSUMMARY:予定\r\nEND:VEVENT\r\n";
        }
        ics += "END:VCALENDAR\r\n";
        const events::MonthMarks marks
            = events::monthMarks({{events::parseCalendar(ics), false}}, 2025, 2, Tokyo);
        QCOMPARE(marks.days[9].lines.size(), events::TipEvents);
        QCOMPARE(marks.days[9].more, 1200 - events::TipEvents);
    }

    // A calendar shown as days off makes days off of its all-day events only; its timed events
    // mark their days as any calendar's do, and are in the tip.
    void daysOffFromAllDayEventsOnly()
    {
        const events::Calendar company = events::parseCalendar(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\n"
            "BEGIN:VEVENT\r\nUID:h@t\r\nDTSTART;VALUE=DATE:20250303\r\nSUMMARY:創立記念日\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:m@t\r\nDTSTART:20250303T150000\r\nDTEND:20250303T160000\r\n"
            "RRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:全体会議\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        const events::MonthMarks marks = events::monthMarks({{company, true}}, 2025, 3, Tokyo);
        const events::DayMarks &third = marks.days[2], &tenth = marks.days[9];
        QVERIFY(third.off);
        QVERIFY(third.marked);
        QCOMPARE(third.lines, (QStringList {u"創立記念日"_s, u"15:00 全体会議"_s}));
        QVERIFY(!tenth.off);
        QVERIFY(tenth.marked);
        QCOMPARE(tenth.lines, QStringList {u"15:00 全体会議"_s});
    }

    // No calendars, or one that did not parse: nothing marked.
    void nothingToMark()
    {
        QCOMPARE(events::monthMarks({}, 2025, 1, Tokyo).days.size(), 0);
        const events::MonthMarks broken
            = events::monthMarks({{events::parseCalendar("<html></html>"), true}}, 2025, 1, Tokyo);
        for (const events::DayMarks &d : broken.days)
            QCOMPARE(d, events::DayMarks());
    }
};

QTEST_GUILESS_MAIN(TestCalendarMarks)
#include "tst_calendar_marks.moc"
