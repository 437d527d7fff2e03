// A month pick on a shown main window, from the pick to the painted window: the refresh and the
// paint it causes (pending events handled), once the pictures have been decoded. Picks
// alternate between two months, so every pick changes the picture, the colours and the grid.
// With calendars: two of the user's own (5,000 events, a third weekly; and a few days off), their
// marks for both months ready before the picks are timed, as they are once the worker has read
// them. Run with -median 9 for the median of nine runs.
#include "app/form_events.h"
#include "app/refresh.h"
#include "core/toolkit/clock.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/frmcal.h"
#include "ui/forms/frmpop.h"
#include "ui/forms/modsystem.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// 5,000 events from 2000 to 2007, a third of them weekly without end.
QByteArray bigCalendar()
{
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//b//b//JA\r\n";
    for (int i = 0; i < 5000; ++i) {
        const QDate day = QDate(2000, 1, 1).addDays((i * 7919) % 2900);
        const QByteArray start = day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T"
            + QByteArray::number(8 + i % 10).rightJustified(2, '0') + "0000";
        ics += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i)
            + "@b\r\nDTSTAMP:20000101T000000Z\r\nDTSTART:" + start + "\r\nSUMMARY:予定"
            + QByteArray::number(i) + "\r\n" + (i % 3 == 0 ? "RRULE:FREQ=WEEKLY\r\n" : "")
            + "END:VEVENT\r\n";
    }
    return ics + "END:VCALENDAR\r\n";
}

} // namespace

class BenchRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refresh_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("calendars");
        QTest::newRow("800 x 600") << 2 << false;
        QTest::newRow("1024 x 768") << 3 << false;
        QTest::newRow("800 x 600, two calendars") << 2 << true;
    }
    void refresh()
    {
        QFETCH(int, size);
        QFETCH(bool, calendars);
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("Sorano.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[SIZE]\nSIZE=" + QByteArray::number(size) + "\n");
        if (calendars) {
            const QString big = dir.filePath(QStringLiteral("big.ics"));
            const QString off = dir.filePath(QStringLiteral("off.ics"));
            QVERIFY(writeFile(big, bigCalendar()));
            QVERIFY(writeFile(off,
                              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//b//b//JA\r\n"
                              "BEGIN:VEVENT\r\nUID:o@b\r\nDTSTAMP:20040101T000000Z\r\n"
                              "DTSTART;VALUE=DATE:20040503\r\nDTEND;VALUE=DATE:20040507\r\n"
                              "SUMMARY:休み\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
            ini.write("[OPTION]\nCalendar1=" + big.toUtf8() + "\nCalendar2=" + off.toUtf8()
                      + "\nCalendarOff2=1\n");
        }
        ini.close();
        toolkit::ScopedClock clock({{}, [] { return QDate(2004, 5, 1); }, {}});
        modSystem::resetState();
        // A pick and a command reach their handlers as in the program.
        program::connectForms();
        modSystem::AppDir = dir.path() + QLatin1Char('/');
        frmPop pop;
        frmCal cal(toolkit::noInstanceLock());
        modSystem::InitialMonthSelection();
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        const QString months[2] = {QStringLiteral("05"), QStringLiteral("06")};
        auto pick = [&](const QString &month) {
            cal.cboMonth->setText(month);
            cal.cboMonth_Click();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        pick(months[1]); // both pictures are decoded from here on
        pick(months[0]);
        if (calendars) {
            usercal::UserCalendars &c = usercal::UserCalendars::instance();
            c.reload(false); // as the window does after its first frame
            QTRY_VERIFY_WITH_TIMEOUT(c.marks(2004, 5) && c.marks(2004, 6), 30000);
            pick(months[1]);
            pick(months[0]);
        }
        int next = 1;
        QBENCHMARK
        {
            pick(months[next]);
            next = 1 - next;
        }
    }
};

QTEST_MAIN(BenchRefresh)
#include "bench_refresh.moc"
