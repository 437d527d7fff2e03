#include "ui/calendar/user_calendars.h"

#include "core/toolkit/clock.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace usercal {

namespace {

// The window fetches addresses again an hour after the last fetch, and when the month changes;
// it looks whether to every few minutes (timers do not count a machine's sleep).
constexpr qint64 FetchEveryMs = 60 * 60 * 1000;
constexpr int LookEveryMs = 5 * 60 * 1000;

QList<events::MarkingCalendar> marking(const QList<events::Loaded> &loaded)
{
    QList<events::MarkingCalendar> calendars;
    for (const events::Loaded &l : loaded)
        calendars.append({l.calendar, l.source.daysOff});
    return calendars;
}

} // namespace

// Lives on the worker thread with the loader: parsed calendars are read there only.
class Worker : public QObject
{
public:
    Worker()
        : loader_(events::calendarCacheFolder())
    { }

    // Reads (and fetches) the sources and works out one month; the answer goes back to the
    // window's thread.
    void run(int generation, const QList<events::Source> &sources, bool fetch, int year, int month)
    {
        QList<events::Loaded> loaded = loader_.load(sources, fetch);
        const events::MonthMarks marks = events::monthMarks(marking(loaded), year, month);
        // The parsed calendars stay on this thread; the window gets names and problems.
        for (events::Loaded &l : loaded)
            l.calendar = {};
        QMetaObject::invokeMethod(
            &UserCalendars::instance(),
            [generation, loaded, marks] {
                UserCalendars::instance().received(generation, loaded, marks);
            },
            Qt::QueuedConnection);
    }

private:
    events::CalendarLoader loader_;
};

UserCalendars::UserCalendars() = default;

UserCalendars::~UserCalendars()
{
    // At the program's end a fetch may still be running: it is given a moment, then left to
    // the end of the process rather than waited for.
    if (thread_) {
        thread_->quit();
        if (!thread_->wait(2000))
            return;
    }
    reset();
}

UserCalendars &UserCalendars::instance()
{
    static UserCalendars calendars;
    return calendars;
}

QList<events::Source> UserCalendars::storedSources()
{
    QList<events::Source> sources;
    const settings::CalendarSettings &s = modSystem::CalendarSettings;
    for (std::size_t i = 0; i < s.Calendars.size(); ++i) {
        if (!s.Calendars[i].trimmed().isEmpty())
            sources.append({s.Calendars[i], s.CalendarOff[i] == 1});
    }
    return sources;
}

const events::MonthMarks *UserCalendars::marks(int year, int month)
{
    const auto key = std::make_pair(year, month);
    if (const auto found = months_.find(key); found != months_.end())
        return &found->second;
    if (!started_ || storedSources().isEmpty())
        return nullptr;
    if (!asked_.contains(key))
        ask(year, month, false);
    return nullptr;
}

void UserCalendars::reload(bool fetch)
{
    started_ = true;
    ++generation_;
    months_.clear();
    asked_.clear();
    const QList<events::Source> sources = storedSources();
    watchFiles(sources);
    if (sources.isEmpty()) {
        told_.clear();
        if (onMarks)
            onMarks(modSystem::CurYear, modSystem::CurMonth);
        return;
    }
    if (!hourly_) {
        hourly_ = new QTimer(this);
        hourly_->setInterval(LookEveryMs);
        connect(hourly_, &QTimer::timeout, this, [this] {
            const QDate today = toolkit::today();
            const bool newMonth
                = today.year() != fetchedOn_.year() || today.month() != fetchedOn_.month();
            if (newMonth || !fetched_.isValid() || fetched_.elapsed() >= FetchEveryMs)
                reload(true);
        });
        hourly_->start();
    }
    if (fetch) {
        fetched_.start();
        fetchedOn_ = toolkit::today();
    }
    if (modSystem::CurYear > 0 && modSystem::CurMonth > 0)
        ask(modSystem::CurYear, modSystem::CurMonth, fetch);
}

QString UserCalendars::nameOf(const QString &location) const
{
    const auto found = names_.find(location);
    return found != names_.end() ? found->second : events::fallbackName(location);
}

QStringList UserCalendars::loadNow(int year, int month)
{
    const QList<events::Source> sources = storedSources();
    if (sources.isEmpty())
        return {};
    events::CalendarLoader loader(events::calendarCacheFolder());
    const QList<events::Loaded> loaded = loader.load(sources, true);
    months_[{year, month}] = events::monthMarks(marking(loaded), year, month);
    QStringList lines;
    for (const events::Loaded &l : loaded) {
        names_[l.source.location] = l.name;
        if (const QString line = events::problemLine(l); !line.isEmpty())
            lines << line;
    }
    return lines;
}

void UserCalendars::reset()
{
    if (thread_) {
        thread_->quit();
        thread_->wait();
        delete worker_;
        delete thread_;
        worker_ = nullptr;
        thread_ = nullptr;
    }
    delete watcher_;
    watcher_ = nullptr;
    delete hourly_;
    hourly_ = nullptr;
    ++generation_;
    months_.clear();
    asked_.clear();
    told_.clear();
    names_.clear();
    started_ = false;
}

void UserCalendars::ensureWorker()
{
    if (thread_)
        return;
    thread_ = new QThread();
    thread_->setObjectName(QStringLiteral("calendars"));
    worker_ = new Worker();
    worker_->moveToThread(thread_);
    thread_->start(QThread::LowPriority);
}

void UserCalendars::ask(int year, int month, bool fetch)
{
    ensureWorker();
    asked_.insert({year, month});
    const int generation = generation_;
    const QList<events::Source> sources = storedSources();
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, generation, sources, fetch, year, month] {
            worker->run(generation, sources, fetch, year, month);
        },
        Qt::QueuedConnection);
}

void UserCalendars::received(int generation, const QList<events::Loaded> &loaded,
                             const events::MonthMarks &marks)
{
    if (generation != generation_)
        return; // the calendars changed meanwhile: an answer for them is on its way
    for (const events::Loaded &l : loaded)
        names_[l.source.location] = l.name;
    // The marks first: the grid shows them behind any message below.
    months_[{marks.year, marks.month}] = marks;
    if (onMarks)
        onMarks(marks.year, marks.month);
    if (onRead)
        onRead();
    // Problems are said once each, and again only after they were over.
    std::set<QString> now;
    std::vector<QString> tell;
    for (const events::Loaded &l : loaded) {
        if (l.problem == events::Problem::None)
            continue;
        const QString key = l.source.location + u'\n' + QString::number(int(l.problem));
        now.insert(key);
        if (told_.insert(key).second)
            tell.push_back(events::problemMessage(l));
    }
    std::erase_if(told_, [&now](const QString &k) { return !now.contains(k); });
    for (const QString &message : tell)
        toolkit::msgBox(message, toolkit::mb::Exclamation, appinfo::Title);
}

void UserCalendars::watchFiles(const QList<events::Source> &sources)
{
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        // A file saved by replacing it is watched again under its name.
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
            if (!watcher_->files().contains(path))
                watcher_->addPath(path);
            reload(false);
        });
    }
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    QStringList files;
    for (const events::Source &s : sources) {
        if (events::sourceKind(s.location) == events::SourceKind::File)
            files << s.location;
    }
    if (!files.isEmpty())
        watcher_->addPaths(files);
}

} // namespace usercal
