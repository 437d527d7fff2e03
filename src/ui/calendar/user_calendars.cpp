#include "ui/calendar/user_calendars.h"

#include "core/toolkit/clock.h"
#include "core/toolkit/user_file.h"
#include "core/toolkit/whole_file.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/modsystem.h"
#include "ui/toolkit/messagebox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

namespace usercal {

namespace {

// A problem's key among those told: the hash of its calendar's location (which may hold a
// secret), then the problem; problem -1 gives the location's part alone.
QString toldKey(const QString &location, int problem)
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(location.toUtf8(), QCryptographicHash::Sha256).toHex());
    return problem < 0 ? hash + u'-' : hash + u'-' + QString::number(problem);
}

// The window fetches addresses again an hour after the last fetch, and when the month changes;
// it looks whether to every few minutes (timers do not count a machine's sleep).
constexpr qint64 FetchEveryMs = 60 * 60 * 1000;
constexpr int LookEveryMs = 5 * 60 * 1000;

// A reader that is no longer asked anything ends now, and says nothing more.
void endReader(QPointer<events::ReaderProcess> &reader)
{
    if (!reader)
        return;
    reader->onLoaded = nullptr;
    reader->onAnswer = nullptr;
    reader->onFailed = nullptr;
    delete reader.data();
    reader = nullptr;
}

} // namespace

UserCalendars::UserCalendars()
{
    // The reader ends with the program, not at the static objects' end when Qt has gone.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { endReader(reader_); });
}

UserCalendars::~UserCalendars()
{
    endReader(reader_);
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

events::ReaderRequest UserCalendars::request(bool fetch) const
{
    events::ReaderRequest r;
    r.cacheFolder = events::calendarCacheFolder();
    r.fetch = fetch;
    r.sources = storedSources();
    return r;
}

const events::MonthMarks *UserCalendars::marks(int year, int month)
{
    const auto key = std::make_pair(year, month);
    const auto found = months_.find(key);
    if (started_ && reader_ && !fresh_.contains(key) && !asked_.contains(key))
        ask(year, month);
    return found != months_.end() ? &found->second : nullptr;
}

void UserCalendars::reload(bool fetch)
{
    started_ = true;
    fresh_.clear();
    asked_.clear();
    const QList<events::Source> sources = storedSources();
    watchFiles(sources);
    endReader(reader_);
    if (sources.isEmpty()) {
        months_.clear();
        loadTold();
        if (!told_.empty()) {
            told_.clear();
            saveTold();
        }
        if (onMarks)
            onMarks(modSystem::CurYear, modSystem::CurMonth);
        return;
    }
    if (!fetchLook_) {
        fetchLook_ = new QTimer(this);
        fetchLook_->setInterval(LookEveryMs);
        connect(fetchLook_, &QTimer::timeout, this, [this] {
            const QDate today = toolkit::today();
            const bool newMonth
                = today.year() != fetchedOn_.year() || today.month() != fetchedOn_.month();
            if (newMonth || !fetched_.isValid() || fetched_.elapsed() >= FetchEveryMs)
                reload(true);
        });
        fetchLook_->start();
    }
    if (fetch) {
        fetched_.start();
        fetchedOn_ = toolkit::today();
    }
    pendingFetched_ = fetch;
    reader_ = new events::ReaderProcess(request(fetch), this);
    reader_->onLoaded = [this](const QList<events::Loaded> &l) {
        loaded(l);
    };
    reader_->onAnswer = [this](const events::MonthAnswer &a) {
        answered(a);
    };
    reader_->onFailed = [this](events::ReaderFailure f) {
        failed(f);
    };
    if (modSystem::CurYear > 0 && modSystem::CurMonth > 0)
        ask(modSystem::CurYear, modSystem::CurMonth);
}

std::optional<events::Loaded> UserCalendars::stateOf(const QString &location) const
{
    const auto found = states_.find(location);
    if (found == states_.end())
        return std::nullopt;
    return found->second;
}

QString UserCalendars::toldFile()
{
    return QDir(events::calendarCacheFolder()).filePath(QStringLiteral("told"));
}

void UserCalendars::loadTold()
{
    if (toldLoaded_)
        return;
    toldLoaded_ = true;
    const toolkit::UserFile read
        = toolkit::readUserFile(toldFile(), toolkit::UserFileKind::Calendar);
    if (!read.ok())
        return;
    for (const QByteArray &line : read.bytes.split('\n')) {
        if (!line.trimmed().isEmpty())
            told_.insert(QString::fromLatin1(line.trimmed()));
    }
}

void UserCalendars::saveTold() const
{
    QByteArray bytes;
    for (const QString &key : told_)
        bytes += key.toLatin1() + '\n';
    // Not remembered is no failure: the problem is told again at the next start.
    if (toolkit::createPrivateFolder(events::calendarCacheFolder()).isEmpty())
        (void)toolkit::writeWholeFile(toldFile(), bytes, toolkit::Links::Replace,
                                      toolkit::Access::Private);
}

QString UserCalendars::nameOf(const QString &location) const
{
    const auto found = names_.find(location);
    return found != names_.end() ? found->second : events::fallbackName(location);
}

std::optional<events::MonthAnswer> UserCalendars::answerNow(const events::MonthQuestion &question,
                                                            QStringList &problems)
{
    if (storedSources().isEmpty())
        return std::nullopt;
    const events::ReadResult read = events::readNow(request(true), {question});
    if (read.failure != events::ReaderFailure::None) {
        problems << events::readerFailureLine(read.failure);
        return std::nullopt;
    }
    for (const events::Loaded &l : read.loaded) {
        names_[l.source.location] = l.name;
        if (const QString line = events::problemLine(l); !line.isEmpty())
            problems << line;
    }
    return read.answers.value(0);
}

QStringList UserCalendars::loadNow(int year, int month)
{
    QStringList problems;
    if (const auto answer = answerNow({year, month, false}, problems))
        months_[{year, month}] = answer->marks;
    return problems;
}

QList<events::AgendaRow> UserCalendars::agendaNow(int year, int month, QStringList *problems)
{
    const auto answer = answerNow({year, month, true}, *problems);
    return answer ? answer->agenda : QList<events::AgendaRow>();
}

void UserCalendars::reset()
{
    endReader(reader_);
    delete watcher_;
    watcher_ = nullptr;
    delete fetchLook_;
    fetchLook_ = nullptr;
    months_.clear();
    fresh_.clear();
    asked_.clear();
    pending_.clear();
    pendingTell_ = false;
    told_.clear();
    toldLoaded_ = false;
    names_.clear();
    states_.clear();
    started_ = false;
}

void UserCalendars::ask(int year, int month)
{
    asked_.insert({year, month});
    reader_->ask({year, month, false});
}

void UserCalendars::loaded(const QList<events::Loaded> &loaded)
{
    for (const events::Loaded &l : loaded) {
        names_[l.source.location] = l.name;
        states_[l.source.location] = l;
    }
    pending_ = loaded;
    pendingTell_ = true;
    if (onRead)
        onRead();
    // The marks come first and the problems are told behind them; with no month asked there
    // are no marks to wait for.
    if (asked_.empty())
        tellProblems();
}

void UserCalendars::answered(const events::MonthAnswer &answer)
{
    const auto key = std::make_pair(answer.marks.year, answer.marks.month);
    months_[key] = answer.marks;
    fresh_.insert(key);
    if (onMarks)
        onMarks(key.first, key.second);
    if (pendingTell_)
        tellProblems();
}

void UserCalendars::failed(events::ReaderFailure failure)
{
    // The months keep what they showed; the next reload starts a new reader.
    if (reader_)
        reader_->deleteLater();
    reader_ = nullptr;
    const QString key = QStringLiteral("reader-%1").arg(int(failure));
    if (told_.insert(key).second)
        toolkit::msgBox(events::readerFailureMessage(failure), toolkit::mb::Exclamation,
                        appinfo::Title);
}

void UserCalendars::tellProblems()
{
    pendingTell_ = false;
    // Problems are said once each, and again only after they were over.
    loadTold();
    const std::set<QString> before = told_;
    std::set<QString> now;
    std::vector<QString> tell;
    // A reading that did not fetch knows nothing new of the addresses: what was told of them
    // stands until a fetch finds it over.
    std::set<QString> unknown;
    for (const events::Loaded &l : pending_) {
        if (!pendingFetched_
            && events::sourceKind(l.source.location) == events::SourceKind::Address)
            unknown.insert(l.source.location);
    }
    for (const events::Loaded &l : pending_) {
        if (l.problem == events::Problem::None)
            continue;
        // The same problem again (also across starts) is the same key; another problem, or
        // the same after it was over, is told anew.
        const QString key = toldKey(l.source.location, int(l.problem));
        now.insert(key);
        if (told_.insert(key).second)
            tell.push_back(events::problemMessage(l));
    }
    std::erase_if(told_, [&](const QString &k) {
        if (now.contains(k) || k.startsWith(u"reader-"))
            return false;
        for (const QString &location : unknown) {
            if (k.startsWith(toldKey(location, -1)))
                return false;
        }
        return true;
    });
    if (told_ != before)
        saveTold();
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
