// The user's calendars as stored in the settings (files and addresses), read and fetched into
// parsed calendars, with the last good copy of each address kept on disk.
#pragma once

#include "core/calendar/event_calendar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;

namespace events {

// A calendar as stored in the settings: a path or an address, and whether its days are days off.
struct Source
{
    QString location;
    bool daysOff = false;
    bool operator==(const Source &) const = default;
};

// What a stored text is: an absolute file path, an http/https/webcal address, or nothing usable.
enum class SourceKind { None, File, Address };
SourceKind sourceKind(const QString &location);

// The address actually fetched: webcal(s):// becomes https://; others unchanged. A text that is
// no address gives an empty QUrl.
QUrl fetchUrl(const QString &location);

// What to call a calendar when it has no X-WR-CALNAME: a file's name, an address's host. Never
// the whole address (it may carry a secret token).
QString fallbackName(const QString &location);

// Why a calendar could not be read right now. Unusable: the text is neither an absolute path nor
// an address.
enum class Problem {
    None,
    Missing,
    NotAFile,
    Unreadable,
    NotCalendar,
    Unreachable,
    TooLarge,
    TimedOut,
    BadRedirect,
    Unusable
};

// The time one fetch may take, redirects included (CalendarLoader::setFetchTimeout changes it),
// and the most a calendar, fetched or a file, may hold.
inline constexpr std::chrono::milliseconds DefaultFetchTimeout {15'000};
inline constexpr qint64 CalendarSizeLimit = 20 * 1024 * 1024;

struct Loaded
{
    Source source;
    Calendar calendar; // ok, or not (then the days have no events)
    QString name; // calendar.name if not empty, else fallbackName
    Problem problem = Problem::None;
    // A short technical detail (an HTTP status, the network error's name, a content type); never
    // the whole address, its path, query or userinfo.
    QString detail;
    bool fromKeptCopy = false; // an address not fetched now: the last good copy is used
    QDateTime readAt; // when it was read or fetched (a kept copy: when that copy was fetched)
};

// The message the window shows once for a problem (Japanese): names the calendar, says why and
// whether the kept copy is used. Empty when there is no problem.
QString problemMessage(const Loaded &loaded);

// The one English line the command line prints on stderr, "sorano: calendar ..."; empty when
// there is no problem.
QString problemLine(const Loaded &loaded);

// Reads and fetches calendars; keeps what it read, so that a file is read again only when it
// changed (size or modification time) and an address fetched again only when asked (the window
// asks at most hourly and at the month's change; the command line every run). Not thread-safe:
// one worker thread at a time uses a loader. A fetch makes its network objects on the calling
// thread and waits in a local event loop, so the caller's thread is blocked for at most the
// timeout per address.
class CalendarLoader
{
public:
    // cacheFolder: where the last good copies of addresses are kept (made when first needed).
    explicit CalendarLoader(QString cacheFolder);
    ~CalendarLoader();
    CalendarLoader(const CalendarLoader &) = delete;
    CalendarLoader &operator=(const CalendarLoader &) = delete;

    // One Loaded per source, in order; never throws. With fetchAddresses false no address is
    // fetched: it is served as the loader last loaded it (its problem included), else from the
    // kept copy on disk (fromKeptCopy, no problem), else it has no calendar yet (not ok, no
    // problem). A text that is neither a path nor an address gives Problem::Unusable; an empty
    // one a Loaded with no calendar and no problem (a place not in use).
    QList<Loaded> load(const QList<Source> &sources, bool fetchAddresses);

    // The time one fetch may take; tests shorten it.
    void setFetchTimeout(std::chrono::milliseconds timeout);

    // The kept copy of an address in the cache folder: named by a hash of the address.
    QString keptCopyPath(const QString &location) const;

private:
    struct HeldFile
    {
        Loaded loaded;
        qint64 size = -1;
        QDateTime modified;
    };
    struct HeldAddress
    {
        Loaded loaded;
        Calendar good; // the last copy that parsed, ok or none
        QDateTime goodAt;
    };

    Loaded loadFile(const Source &source);
    Loaded loadAddress(const Source &source, QNetworkAccessManager *manager); // null: no fetch

    QString cacheFolder_;
    std::chrono::milliseconds timeout_ = DefaultFetchTimeout;
    QHash<QString, HeldFile> files_;
    QHash<QString, HeldAddress> addresses_;
};

// The folder of kept copies: QStandardPaths::CacheLocation + "/calendars".
QString calendarCacheFolder();

} // namespace events
