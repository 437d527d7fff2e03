// The user's calendars on the main window's days: days off in the holiday colour, a bar under
// days with events, the events in the day's tip; and a day without events left as it was.
#include "core/appearance/palette.h"
#include "support/ics_fixtures.h"
#include "support/program_state.h"
#include "ui/calendar/fill_month.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int W = 1, S = 9, H = 12;

QString icsFile(const char *name)
{
    return icsfixture::path(QLatin1String(name));
}

// January 2025 begins on a Wednesday: day d is cell d + 2.
toolkit::Label *day(frmCal &cal, int d)
{
    return cal.Dy(d + 2);
}

QImage drawn(QWidget *w)
{
    return w->grab().toImage();
}

} // namespace

class TestCalendarDays : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmCal> cal;

    void showJanuary()
    {
        cal->cboYear->setText(u"2025"_s);
        cal->cboMonth->setText(u"01"_s);
        modSystem::FillMonth();
    }

private Q_SLOTS:
    void init()
    {
        fixture::resetState();
        // Nothing told in an earlier run stays told.
        QFile::remove(usercal::UserCalendars::toldFile());
        modSystem::MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        modSystem::WeekdayColor = W;
        modSystem::SaturdayColor = S;
        modSystem::HolidayColor = H;
        modSystem::CalendarSettings.Calendars[0] = icsFile("company_holidays.ics");
        modSystem::CalendarSettings.CalendarOff[0] = 1;
        modSystem::CalendarSettings.Calendars[1] = icsFile("weekly_meeting.ics");
        cal = std::make_unique<frmCal>(toolkit::noInstanceLock());
        cal->show();
    }

    void cleanup()
    {
        cal.reset();
        modSystem::CalendarSettings = {};
        fixture::resetState();
    }

    void daysMarked_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QString>("tip");
        QTest::newRow("New Year's Day, off too") << 1 << H << false << u"元日\n年末年始休暇"_s;
        QTest::newRow("a Thursday off") << 2 << H << false << u"年末年始休暇"_s;
        QTest::newRow("a Saturday, nothing") << 4 << S << false << QString();
        QTest::newRow("the meeting") << 6 << W << true << u"10:00 定例会議"_s;
        QTest::newRow("meeting left out") << 13 << H << false << u"成人の日"_s;
        QTest::newRow("moved here") << 22 << W << true << u"15:00 定例会議"_s;
    }

    // Read at once (as the command line reads them), then laid on the grid.
    void daysMarked()
    {
        QFETCH(int, d);
        QFETCH(int, color);
        QFETCH(bool, bar);
        QFETCH(QString, tip);
        QCOMPARE(usercal::UserCalendars::instance().loadNow(2025, 1), QStringList());
        showJanuary();
        toolkit::Label *cell = day(*cal, d);
        QCOMPARE(cell->Caption(), QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        QCOMPARE(cell->ForeColor(), palette::color(color));
        QCOMPARE(cell->EventBar(), bar);
        QCOMPARE(cell->toolTip(), tip);
    }

    // A day without events is drawn exactly as without calendars; a day with events keeps every
    // pixel of its number and gains the bar under it, in the number's colour.
    void pixels()
    {
        QVERIFY(usercal::UserCalendars::instance().loadNow(2025, 1).isEmpty());
        showJanuary();
        const QImage quiet = drawn(day(*cal, 7));
        const QImage busy = drawn(day(*cal, 6));
        const QRect barRect = day(*cal, 6)->eventBarRect();
        QVERIFY(!barRect.isEmpty());

        modSystem::CalendarSettings.Calendars = {};
        usercal::UserCalendars::instance().reset();
        showJanuary();
        QCOMPARE(drawn(day(*cal, 7)), quiet);
        const QImage plain = drawn(day(*cal, 6));
        // The bar's place holds none of the number's ink, not even its softened edges: there the
        // cell shows only what lies behind it (as in its top left corner).
        for (int y = barRect.top(); y <= barRect.bottom(); ++y) {
            for (int x = barRect.left(); x <= barRect.right(); ++x)
                QCOMPARE(plain.pixelColor(x, y), plain.pixelColor(0, 0));
        }
        QCOMPARE(busy.size(), plain.size());
        int barPixels = 0;
        for (int y = 0; y < busy.height(); ++y) {
            for (int x = 0; x < busy.width(); ++x) {
                const QPoint p(x, y);
                if (barRect.contains(p)) {
                    barPixels += busy.pixelColor(x, y) == palette::color(W);
                    continue;
                }
                QCOMPARE(busy.pixelColor(x, y), plain.pixelColor(x, y));
            }
        }
        QCOMPARE(barPixels, barRect.width() * barRect.height());
    }

    // A calendar that cannot be read is told once, by its name, while the others' marks show;
    // read again with the same problem, it is not told again; once it has been read and goes
    // missing anew, it is told again.
    void problemToldOnce()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(u"旅行.ics"_s);
        modSystem::CalendarSettings.Calendars[2] = missing;
        QStringList said;
        toolkit::setMessageHandler([&](const toolkit::MessageRequest &r) {
            said << r.text;
            // The marks of the calendars that could be read are on show behind the message.
            if (!day(*cal, 6)->EventBar())
                said << u"no marks behind the message"_s;
            return toolkit::id::Ok;
        });
        const auto noHandler = qScopeGuard([] { toolkit::setMessageHandler({}); });
        usercal::UserCalendars::instance().reload(false);
        showJanuary();
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 10000);
        QVERIFY2(said[0].startsWith(u"予定表「旅行.ics」"_s), qPrintable(said[0]));
        auto &calendars = usercal::UserCalendars::instance();
        calendars.reload(false);
        QTRY_VERIFY_WITH_TIMEOUT(calendars.current(2025, 1), 10000);
        QCOMPARE(said.size(), 1);

        QFile::copy(icsFile("weekly_meeting.ics"), missing);
        calendars.reload(false);
        QTRY_VERIFY_WITH_TIMEOUT(calendars.current(2025, 1), 10000);
        QFile::remove(missing);
        calendars.reload(false);
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 2, 10000);
        QCOMPARE(said[1], said[0]);
    }

    // An address that cannot be reached is told once, in the user's words, and not again at
    // the next start while the problem stays the same.
    void unreachableToldOnceOverStarts()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        modSystem::CalendarSettings.Calendars[2] = u"http://127.0.0.1:%1/s3cr3t.ics"_s.arg(port);
        QStringList said;
        toolkit::setMessageHandler([&](const toolkit::MessageRequest &r) {
            said << r.text;
            return toolkit::id::Ok;
        });
        const auto noHandler = qScopeGuard([] { toolkit::setMessageHandler({}); });
        auto &calendars = usercal::UserCalendars::instance();
        calendars.reload(true);
        showJanuary();
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 20000);
        QVERIFY2(said[0].contains(u"127.0.0.1 から取得できません（接続を拒否されました）"_s)
                     && !said[0].contains(u"s3cr3t"_s),
                 qPrintable(said[0]));

        calendars.reset(); // as the program ends and starts again
        calendars.reload(true);
        showJanuary();
        QTRY_VERIFY_WITH_TIMEOUT(calendars.current(2025, 1), 20000);
        QCOMPARE(said.size(), 1);
        // What is remembered names no address.
        QFile told(usercal::UserCalendars::toldFile());
        QVERIFY(told.open(QIODevice::ReadOnly));
        const QByteArray remembered = told.readAll();
        QVERIFY(!remembered.isEmpty());
        QVERIFY(!remembered.contains("127.0.0.1") && !remembered.contains("s3cr3t"));
    }

    // In the window the calendars are read behind the first frame: the grid is filled without
    // them and gets their marks when they come.
    void marksFollowTheFirstFrame()
    {
        // Nothing is asked before the window has read the calendars once.
        showJanuary();
        QTest::qWait(200);
        QVERIFY(!day(*cal, 6)->EventBar());
        usercal::UserCalendars::instance().reload(true);
        showJanuary();
        QVERIFY(!day(*cal, 6)->EventBar());
        QCOMPARE(day(*cal, 2)->ForeColor(), palette::color(W));
        QTRY_VERIFY_WITH_TIMEOUT(day(*cal, 6)->EventBar(), 10000);
        QCOMPARE(day(*cal, 2)->ForeColor(), palette::color(H));
        // Another month is asked for when it is shown.
        cal->cboMonth->setText(u"03"_s);
        modSystem::FillMonth();
        // March 5th (March begins on a Saturday: cell 6 + 5 - 1), where a February meeting
        // was moved.
        QTRY_VERIFY_WITH_TIMEOUT(cal->Dy(10)->EventBar(), 10000);
    }

    // Read again (a file changed, an hour went by), a month keeps its marks until the new
    // reading's come: the grid never goes bare in between.
    void marksKeptUntilNewOnesCome()
    {
        auto &calendars = usercal::UserCalendars::instance();
        calendars.reload(false);
        showJanuary();
        QTRY_VERIFY_WITH_TIMEOUT(calendars.current(2025, 1), 10000);
        QVERIFY(day(*cal, 6)->EventBar());
        calendars.reload(false);
        QVERIFY(!calendars.current(2025, 1));
        showJanuary();
        QVERIFY(day(*cal, 6)->EventBar());
        QCOMPARE(day(*cal, 2)->ForeColor(), palette::color(H));
        QTRY_VERIFY_WITH_TIMEOUT(calendars.current(2025, 1), 10000);
        QVERIFY(day(*cal, 6)->EventBar());
    }
};

QTEST_MAIN(TestCalendarDays)
#include "tst_calendar_days.moc"
