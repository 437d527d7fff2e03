// The calendar reader's speed: an iCalendar file read and one month given, and a month given
// again of the parsed calendar; each the best of a few runs (bench_calendars FILE [YYYY-MM]).
#include "core/calendar/event_calendar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 2) {
        out << "bench_calendars FILE [YYYY-MM]\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "cannot read " << args[1] << "\n";
        return 1;
    }
    const QByteArray ics = file.readAll();
    // Without an argument the month is June 2025. Otherwise the text is read as YYYY-MM: "2024-11"
    // gives 2024 and 11, and unreadable parts become 0.
    int year = 2025, month = 6;
    if (args.size() > 2) {
        year = args[2].left(4).toInt();
        month = args[2].mid(5, 2).toInt();
    }
    const QTimeZone tokyo("Asia/Tokyo");
    constexpr int Runs = 5;
    // Starting at the largest value means the first run always sets both bests.
    qint64 bestParse = std::numeric_limits<qint64>::max();
    qint64 bestMonth = bestParse;
    qsizetype events = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const events::Calendar calendar = events::parseCalendar(ics);
        const auto days = events::eventsOfMonth(calendar, year, month, tokyo);
        // This figure includes parsing plus the first month query; the second timing measures only
        // a repeat query on the calendar already parsed.
        bestParse = std::min(bestParse, timer.nsecsElapsed());
        timer.restart();
        const auto again = events::eventsOfMonth(calendar, year, month, tokyo);
        bestMonth = std::min(bestMonth, timer.nsecsElapsed());
        // The count is reset each run, so it reports one month's events and not a total over runs.
        events = 0;
        for (const auto &day : again)
            events += day.size();
        // The check comes after the first timing, so a file that is not a calendar is still parsed
        // once before the exit.
        if (!calendar.ok) {
            out << "not a calendar: " << calendar.error << "\n";
            return 1;
        }
    }
    out << "parse + month: " << QString::number(bestParse / 1e6, 'f', 1)
        << " ms; month of the parsed calendar: " << QString::number(bestMonth / 1e6, 'f', 1)
        << " ms; " << events << " events on the month's days\n";
    return 0;
}
