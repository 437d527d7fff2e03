// The user's own calendars as the window and the wallpapers show them: read and fetched on a
// worker thread, so the window never waits for them, their marks handed over month by month.
#pragma once

#include "core/calendar/calendar_marks.h"
#include "core/calendar/calendar_sources.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>

class QFileSystemWatcher;
class QThread;
class QTimer;

namespace usercal {

class Worker;

class UserCalendars : public QObject
{
public:
    static UserCalendars &instance();

    // The calendars of the settings (CalendarSettings.Calendars and CalendarOff), in order,
    // the empty places left out.
    static QList<events::Source> storedSources();

    // The marks of year/month once they are ready. Until then nullptr, and they are asked for:
    // onMarks is called when they come. Without calendars, or before the first reload (the
    // window's first frame is not kept waiting), nullptr at once and nothing asked.
    const events::MonthMarks *marks(int year, int month);

    // Reads the stored calendars again (files that changed; addresses too when fetch is true)
    // and forgets every month's marks: the month on show gets its new ones through onMarks.
    void reload(bool fetch);

    // For the command line: reads every stored calendar and fetches the addresses now, on this
    // thread, and keeps year/month's marks. Returns the problems, one English line each.
    QStringList loadNow(int year, int month);

    // Called on the window's thread when a month's marks are ready.
    std::function<void(int year, int month)> onMarks;
    // Called when calendars were read (their names may be known now).
    std::function<void()> onRead;

    // What to call the calendar at location: its own name once it was read, else its file's
    // name or its address's host.
    QString nameOf(const QString &location) const;

    // Stops the worker and forgets everything (tests; the end of the program).
    void reset();

private:
    friend class Worker;
    UserCalendars();
    ~UserCalendars() override;
    void ensureWorker();
    void ask(int year, int month, bool fetch);
    void received(int generation, const QList<events::Loaded> &loaded,
                  const events::MonthMarks &marks);
    void watchFiles(const QList<events::Source> &sources);

    QThread *thread_ = nullptr;
    Worker *worker_ = nullptr;
    QFileSystemWatcher *watcher_ = nullptr;
    QTimer *hourly_ = nullptr; // looks every few minutes whether to fetch again
    QElapsedTimer fetched_; // since the last fetch
    QDate fetchedOn_; // today's date at the last fetch
    int generation_ = 0;
    bool started_ = false; // reload has run: months are asked for
    std::map<std::pair<int, int>, events::MonthMarks> months_;
    std::set<std::pair<int, int>> asked_;
    std::set<QString> told_; // problems said, by calendar and kind, until they are over
    std::map<QString, QString> names_; // by location, as last read
};

} // namespace usercal
