// The user's own calendars as the window and the wallpapers show them: read and fetched by the
// calendar reader, a process of its own, so the window never waits for them and no calendar can
// take it down; their marks handed over month by month.
#pragma once

#include "core/calendar/calendar_locations.h"
#include "core/calendar/calendar_problems.h"
#include "core/calendar/month_marks.h"
#include "core/calendar/reader_client.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>

class QFileSystemWatcher;
class QTimer;

namespace usercal {

class UserCalendars : public QObject
{
public:
    static UserCalendars &instance();

    // The calendars of the settings (CalendarSettings.Calendars and CalendarOff), in order,
    // the empty places left out.
    static QList<events::Source> storedSources();

    // The marks of year/month as last worked out; until the calendars' newest reading has
    // answered for the month they are asked for, and onMarks is called when they come. Without
    // calendars, or before the first reload (the window's first frame is not kept waiting),
    // nullptr and nothing asked.
    const events::MonthMarks *marks(int year, int month);

    // Whether year/month's marks come from the newest reading of the calendars.
    bool current(int year, int month) const { return fresh_.contains({year, month}); }

    // Reads the stored calendars again (addresses fetched too when fetch is true) in a new
    // reader. Every month keeps its marks until the new ones come.
    void reload(bool fetch);

    // For the command line: reads every stored calendar and fetches the addresses now, waiting
    // for the reader, and keeps year/month's marks. Returns the problems, one English line each.
    QStringList loadNow(int year, int month);

    // For the command line's agenda: the calendars' events of year/month, one row per event and
    // day, read and fetched now; problems as loadNow gives them.
    QList<events::AgendaRow> agendaNow(int year, int month, QStringList *problems);

    // Called on the window's thread when a month's marks are ready.
    std::function<void(int year, int month)> onMarks;
    // Called when calendars were read (their names may be known now).
    std::function<void()> onRead;

    // What to call the calendar at location: its own name once it was read, else its file's
    // name or its address's host.
    QString nameOf(const QString &location) const;

    // What the newest reading found of the calendar at location (its calendar left out), or
    // nothing before it was read.
    std::optional<events::Loaded> stateOf(const QString &location) const;

    // Ends the reader and forgets what this run knew, as a new start would; what was told
    // stays told (toldFile()).
    void reset();

    // Where the problems told are remembered across starts: hashes of the calendar and the
    // problem, never an address (which may hold a secret).
    static QString toldFile();

private:
    UserCalendars();
    ~UserCalendars() override;
    void ask(int year, int month);
    // The command line's one question, the calendars read and fetched now; problems one line
    // each.
    std::optional<events::MonthAnswer> answerNow(const events::MonthQuestion &question,
                                                 QStringList &problems);
    void loaded(const QList<events::Loaded> &loaded);
    void answered(const events::MonthAnswer &answer);
    void failed(events::ReaderFailure failure);
    void tellProblems();
    void watchFiles(const QList<events::Source> &sources);
    void loadTold();
    void saveTold() const;
    events::ReaderRequest request(bool fetch) const;

    QPointer<events::ReaderProcess> reader_;
    QFileSystemWatcher *watcher_ = nullptr;
    QTimer *fetchLook_ = nullptr; // looks every few minutes whether to fetch again
    QElapsedTimer fetched_; // since the last fetch
    QDate fetchedOn_; // today's date at the last fetch
    bool started_ = false; // reload has run: months are asked for
    std::map<std::pair<int, int>, events::MonthMarks> months_;
    std::set<std::pair<int, int>> fresh_; // months the newest reading answered
    std::set<std::pair<int, int>> asked_; // months asked of the newest reader
    QList<events::Loaded> pending_; // what the newest reading found, told after the marks
    bool pendingTell_ = false;
    bool pendingFetched_ = false; // the newest reading fetched the addresses
    std::set<QString> told_; // problems said, by calendar and kind, until they are over
    bool toldLoaded_ = false;
    std::map<QString, QString> names_; // by location, as last read
    std::map<QString, events::Loaded> states_; // by location, as last read
};

} // namespace usercal
