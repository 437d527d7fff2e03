// The user's calendars as stored in the settings (files and addresses), read and fetched into
// parsed calendars, with the last good copy of each address kept on disk.
#pragma once

#include "core/calendar/calendar_locations.h"
#include "core/calendar/calendar_problems.h"
#include "core/calendar/event_calendar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>

namespace events {

struct Fetched;

// Reads and fetches calendars; keeps what it read, so that a file is read again only when it
// changed (size or modification time) and an address fetched again only when asked (the window
// asks at most hourly and at the month's change; the command line every run). Not thread-safe:
// one worker thread at a time uses a loader. A load fetches its addresses all at once, making its
// network objects on the calling thread and waiting in a local event loop, so the caller's thread
// is blocked for at most the timeout, however many addresses there are.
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

    // The time the fetches of one load may take, all together; tests shorten it.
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
    Loaded loadAddress(const Source &source, const Fetched *fetched); // null: not fetched now

    QString cacheFolder_;
    std::chrono::milliseconds timeout_ = DefaultFetchTimeout;
    QHash<QString, HeldFile> files_;
    QHash<QString, HeldAddress> addresses_;
};

} // namespace events
