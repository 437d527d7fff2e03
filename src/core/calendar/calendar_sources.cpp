#include "core/calendar/calendar_sources.h"

#include "core/toolkit/user_file.h"
#include "core/toolkit/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <vector>

// An address may carry a secret (a private calendar's token in its path, query or userinfo), so
// nothing written here for people (messages, lines, details) or for the disk (the kept copy's
// name) holds more of it than the host.

namespace events {

// What one fetch brought: the body of a 2xx answer, or why there is none.
struct Fetched
{
    QByteArray body;
    QString contentType;
    Problem problem = Problem::None;
    QString detail;
};

namespace {

// A real calendar is never redirected more than a few times; a loop is cut off here.
constexpr int MaxRedirects = 10;
// What Qt holds of an answer before it is read: a server that sends faster than it is read waits
// for us rather than filling the memory.
constexpr qint64 ReadBufferSize = 256 * 1024;

QString nameOf(const Calendar &calendar, const QString &location)
{
    // The name is the server's or the file's to choose: shown, it must not steer a terminal.
    const QString name = withoutControls(calendar.name);
    return name.isEmpty() ? fallbackName(location) : name;
}

QString networkErrorName(QNetworkReply::NetworkError error)
{
    // Qt's error text names the whole address; the error's own name does not.
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

int statusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool answered(const QNetworkReply &reply)
{
    const int status = statusOf(reply);
    return status >= 200 && status < 300;
}

// One address being fetched among the others of a load.
struct Fetch
{
    QUrl url;
    std::unique_ptr<QNetworkReply> reply;
    Fetched result;

    void stop(Problem problem, const QString &detail)
    {
        if (result.problem == Problem::None) {
            result.problem = problem;
            result.detail = detail;
        }
        result.body.clear();
        reply->abort();
    }

    // What has come is taken at once, up to one byte past the limit, so that Qt's buffer stays
    // small; the body of an answer that is not the calendar is read and dropped.
    void take(qint64 limit)
    {
        if (result.problem != Problem::None)
            return;
        if (!answered(*reply)) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        result.body += reply->read(limit + 1 - result.body.size());
        if (result.body.size() > limit)
            stop(Problem::TooLarge, QStringLiteral("more than %1 bytes").arg(limit));
    }

    // Once the reply has finished: what its end says.
    void finish(qint64 limit)
    {
        take(limit);
        if (result.problem != Problem::None) {
            result.body.clear();
            return;
        }
        const QNetworkReply::NetworkError error = reply->error();
        const int status = statusOf(*reply);
        if (error == QNetworkReply::TooManyRedirectsError) {
            result.problem = Problem::BadRedirect;
            result.detail = QStringLiteral("more than %1 redirects").arg(MaxRedirects);
        } else if (error == QNetworkReply::InsecureRedirectError
                   || (status >= 300 && status < 400)) {
            // A redirect Qt would not follow: from https to http, to another scheme, or to
            // nowhere. Only the scheme is told: the rest of the address may hold the secret.
            const QUrl to = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            result.problem = Problem::BadRedirect;
            result.detail = error == QNetworkReply::InsecureRedirectError
                ? QStringLiteral("redirect from https: to http:")
                : QStringLiteral("redirect to %1:").arg(withoutControls(to.scheme()).left(16));
        } else if (error != QNetworkReply::NoError || !answered(*reply)) {
            // Qt's error text names the whole address; the status or the error's name does not.
            result.problem = Problem::Unreachable;
            result.detail
                = status > 0 ? QStringLiteral("HTTP %1").arg(status) : networkErrorName(error);
        } else {
            // Only the media type: what follows it is the server's to choose and of no use here.
            result.contentType = withoutControls(reply->header(QNetworkRequest::ContentTypeHeader)
                                                     .toString()
                                                     .section(u';', 0, 0)
                                                     .trimmed()
                                                     .left(64));
        }
        if (result.problem != Problem::None)
            result.body.clear();
    }
};

// Fetches every address at once, all under one deadline, and waits in a local event loop until
// each has finished or the deadline has passed.
void fetchAll(std::vector<Fetch> &fetches, std::chrono::milliseconds timeout, qint64 limit)
{
    if (fetches.empty())
        return;
    QNetworkAccessManager manager;
    QEventLoop loop;
    std::size_t open = fetches.size();
    for (Fetch &f : fetches) {
        QNetworkRequest request(f.url);
        // Qt's own rules on redirects: never from https to http, never to another scheme, at
        // most MaxRedirects.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(MaxRedirects);
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Sorano/" SORANO_VERSION));
        request.setRawHeader("Accept", "text/calendar");
        f.reply.reset(manager.get(request));
        QNetworkReply *reply = f.reply.get();
        reply->setReadBufferSize(ReadBufferSize);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&f, limit] {
            // A size announced over the limit is refused before any of it comes.
            const QVariant length = f.reply->header(QNetworkRequest::ContentLengthHeader);
            if (answered(*f.reply) && length.isValid() && length.toLongLong() > limit)
                f.stop(Problem::TooLarge,
                       QStringLiteral("Content-Length %1").arg(length.toLongLong()));
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&f, limit] { f.take(limit); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&open, &loop] {
            if (--open == 0)
                loop.quit();
        });
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&fetches, timeout] {
        for (Fetch &f : fetches) {
            if (!f.reply->isFinished())
                f.stop(Problem::TimedOut, QStringLiteral("%1 ms").arg(timeout.count()));
        }
    });
    deadline.start(timeout);
    if (open > 0)
        loop.exec();
    // The replies go before the manager that owns them.
    for (Fetch &f : fetches) {
        f.finish(limit);
        f.reply.reset();
    }
}

// A kept copy, or a file of the user's, read whole if it is a regular file within the limit.
struct ReadBytes
{
    QByteArray bytes;
    Problem problem = Problem::None;
    QString detail;
    qint64 size = -1;
    QDateTime modified;
};

ReadBytes readCalendarFile(const QString &path)
{
    toolkit::UserFile file = toolkit::readUserFile(path, toolkit::UserFileKind::Calendar);
    ReadBytes r;
    r.size = file.size;
    r.modified = file.modified;
    switch (file.status) {
    case toolkit::UserFile::Read:
        r.bytes = std::move(file.bytes);
        break;
    case toolkit::UserFile::Missing:
        r.problem = Problem::Missing;
        break;
    case toolkit::UserFile::NotAFile:
        r.problem = Problem::NotAFile;
        break;
    case toolkit::UserFile::Unreadable:
        r.problem = Problem::Unreadable;
        r.detail = file.reason;
        break;
    case toolkit::UserFile::TooLarge:
        r.problem = Problem::TooLarge;
        r.detail = QStringLiteral("more than %1 bytes").arg(CalendarSizeLimit);
        break;
    }
    return r;
}

} // namespace

CalendarLoader::CalendarLoader(QString cacheFolder)
    : cacheFolder_(std::move(cacheFolder))
{ }

CalendarLoader::~CalendarLoader() = default;

void CalendarLoader::setFetchTimeout(std::chrono::milliseconds timeout)
{
    timeout_ = timeout;
}

QString CalendarLoader::keptCopyPath(const QString &location) const
{
    const QByteArray hash
        = QCryptographicHash::hash(fetchUrl(location).toEncoded(), QCryptographicHash::Sha256);
    return QDir(cacheFolder_).filePath(QString::fromLatin1(hash.toHex() + ".ics"));
}

QList<Loaded> CalendarLoader::load(const QList<Source> &sources, bool fetchAddresses)
{
    QHash<QString, Loaded> done; // a location listed twice is read once
    // Addresses are fetched all at once, after the files: a server that does not answer holds up
    // no other, and the whole load waits at most one timeout.
    QList<Source> toFetch;
    for (const Source &source : sources) {
        if (done.contains(source.location))
            continue;
        Loaded loaded;
        switch (sourceKind(source.location)) {
        case SourceKind::File:
            loaded = loadFile(source);
            break;
        case SourceKind::Address:
            if (fetchAddresses) {
                // Answered once the fetches are done; fetched once however often it is listed.
                toFetch.append(source);
                done.insert(source.location, loaded);
                continue;
            }
            loaded = loadAddress(source, nullptr);
            break;
        case SourceKind::None:
            loaded.name = fallbackName(source.location);
            if (!source.location.isEmpty())
                loaded.problem = Problem::Unusable;
            break;
        }
        done.insert(source.location, loaded);
    }
    if (!toFetch.isEmpty()) {
        std::vector<Fetch> fetches(std::size_t(toFetch.size()));
        for (qsizetype i = 0; i < toFetch.size(); ++i)
            fetches[std::size_t(i)].url = fetchUrl(toFetch[i].location);
        // The network objects are made on the calling thread and for this call only, so a
        // loader handed to another worker never meets those of a thread that has gone.
        fetchAll(fetches, timeout_, CalendarSizeLimit);
        for (qsizetype i = 0; i < toFetch.size(); ++i) {
            done.insert(toFetch[i].location,
                        loadAddress(toFetch[i], &fetches[std::size_t(i)].result));
        }
    }
    QList<Loaded> result;
    result.reserve(sources.size());
    for (const Source &source : sources) {
        Loaded loaded = done.value(source.location);
        loaded.source = source;
        // A calendar read whole but with series cut short by the bound on their work is told
        // like any problem, so that no event goes missing without a word.
        if (loaded.problem == Problem::None && loaded.calendar.ok && loaded.calendar.cutShort > 0) {
            loaded.problem = Problem::CutShort;
            loaded.detail = QString::number(loaded.calendar.cutShort);
        }
        result.append(loaded);
    }
    // What is no longer asked for is let go.
    files_.removeIf([&](const auto &it) { return !done.contains(it.key()); });
    addresses_.removeIf([&](const auto &it) { return !done.contains(it.key()); });
    return result;
}

Loaded CalendarLoader::loadFile(const Source &source)
{
    const QString &path = source.location;
    Loaded loaded;
    loaded.source = source;
    loaded.name = fallbackName(path);
    loaded.readAt = QDateTime::currentDateTime();
    // Read whole each time, which is quick; parsed again only when its size or time changed.
    ReadBytes read = readCalendarFile(path);
    if (read.problem != Problem::None) {
        files_.remove(path);
        loaded.problem = read.problem;
        loaded.detail = read.detail;
        return loaded;
    }
    if (const auto it = files_.constFind(path);
        it != files_.cend() && it->size == read.size && it->modified == read.modified) {
        return it->loaded;
    }
    files_.remove(path);
    loaded.calendar = parseCalendar(read.bytes);
    loaded.name = nameOf(loaded.calendar, path);
    if (!loaded.calendar.ok)
        loaded.problem = Problem::NotCalendar;
    files_.insert(path, HeldFile {loaded, read.size, read.modified});
    return loaded;
}

Loaded CalendarLoader::loadAddress(const Source &source, const Fetched *fetchedNow)
{
    const QString &location = source.location;
    HeldAddress &held = addresses_[location];
    if (!fetchedNow && held.loaded.readAt.isValid()) {
        return held.loaded;
    }
    // The last good copy: held, else the one on disk.
    if (!held.good.ok) {
        const ReadBytes read = readCalendarFile(keptCopyPath(location));
        if (read.problem == Problem::None) {
            Calendar calendar = parseCalendar(read.bytes);
            if (calendar.ok) {
                held.good = std::move(calendar);
                held.goodAt = read.modified;
            }
        }
    }

    Loaded loaded;
    loaded.source = source;
    if (!fetchedNow) {
        // Not fetched now: the kept copy, or nothing yet.
        if (held.good.ok) {
            loaded.calendar = held.good;
            loaded.fromKeptCopy = true;
            loaded.readAt = held.goodAt;
        }
        loaded.name = nameOf(loaded.calendar, location);
        held.loaded = loaded;
        return loaded;
    }

    const QDateTime now = QDateTime::currentDateTime();
    Fetched fetched = *fetchedNow;
    if (fetched.problem == Problem::None) {
        Calendar calendar = parseCalendar(fetched.body);
        if (calendar.ok) {
            // A copy that cannot be written is no failure: the calendar is shown all the same.
            // The copy is as secret as the address: in a folder only the user enters, and
            // readable by the user alone.
            if (toolkit::createPrivateFolder(cacheFolder_).isEmpty())
                (void)toolkit::writeWholeFile(keptCopyPath(location), fetched.body,
                                              toolkit::Links::Replace, toolkit::Access::Private);
            held.good = calendar;
            held.goodAt = now;
            loaded.calendar = std::move(calendar);
            loaded.readAt = now;
            loaded.name = nameOf(loaded.calendar, location);
            held.loaded = loaded;
            return loaded;
        }
        // A login page or an error page served as 200 is not the calendar; the kept copy stays.
        fetched.problem = Problem::NotCalendar;
        fetched.detail = fetched.contentType;
    }
    loaded.problem = fetched.problem;
    loaded.detail = fetched.detail;
    if (held.good.ok) {
        loaded.calendar = held.good;
        loaded.fromKeptCopy = true;
        loaded.readAt = held.goodAt;
    } else {
        loaded.readAt = now;
    }
    loaded.name = nameOf(loaded.calendar, location);
    held.loaded = loaded;
    return loaded;
}

} // namespace events
