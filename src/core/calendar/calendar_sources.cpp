#include "core/calendar/calendar_sources.h"

#include "core/toolkit/whole_file.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

// An address may carry a secret (a private calendar's token in its path, query or userinfo), so
// nothing written here for people (messages, lines, details) or for the disk (the kept copy's
// name) holds more of it than the host.

namespace events {

namespace {

// A real calendar is never redirected more than a few times; a loop is cut off here.
constexpr int MaxRedirects = 10;

bool isWebScheme(const QString &scheme)
{
    return scheme == u"http" || scheme == u"https";
}

QString nameOf(const Calendar &calendar, const QString &location)
{
    return calendar.name.isEmpty() ? fallbackName(location) : calendar.name;
}

// What one fetch brought: the body of a 2xx answer, or why there is none.
struct Fetched
{
    QByteArray body;
    QString contentType;
    Problem problem = Problem::None;
    QString detail;
};

QString networkErrorName(QNetworkReply::NetworkError error)
{
    // Qt's error text names the whole address; the error's own name does not.
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request, waited for until it finishes, the deadline passes or more than limit bytes come.
// The body is kept only from a 2xx answer.
std::unique_ptr<QNetworkReply> get(QNetworkAccessManager &manager, const QUrl &url,
                                   const QDeadlineTimer &deadline, qint64 limit, Fetched &result)
{
    QNetworkRequest request(url);
    // Redirects are followed below, one request each, so that the rules on where they may lead
    // and how many there may be are ours (Qt 6.4 ends a long user-verified chain with no error).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Sorano/" SORANO_VERSION));
    request.setRawHeader("Accept", "text/calendar");

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    const auto stop = [&](Problem problem, const QString &detail) {
        if (result.problem == Problem::None) {
            result.problem = problem;
            result.detail = detail;
        }
        reply->abort();
    };
    const auto answered = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status < 300;
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        // A size announced over the limit is refused before any of it comes.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (answered() && length.isValid() && length.toLongLong() > limit)
            stop(Problem::TooLarge, QStringLiteral("Content-Length %1").arg(length.toLongLong()));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!answered())
            return;
        result.body += reply->read(limit + 1 - result.body.size());
        if (result.body.size() > limit)
            stop(Problem::TooLarge, QStringLiteral("more than %1 bytes").arg(limit));
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { stop(Problem::TimedOut, QString()); });
    timer.start(int(std::max<qint64>(0, deadline.remainingTime())));
    if (!reply->isFinished())
        loop.exec();
    if (result.problem == Problem::None && answered()) {
        result.body += reply->read(limit + 1 - result.body.size());
        if (result.body.size() > limit) {
            result.problem = Problem::TooLarge;
            result.detail = QStringLiteral("more than %1 bytes").arg(limit);
        }
    }
    return reply;
}

Fetched fetch(QNetworkAccessManager &manager, QUrl url, std::chrono::milliseconds timeout,
              qint64 limit)
{
    // The time limit is for the whole fetch, redirects included.
    const QDeadlineTimer deadline(timeout);
    Fetched result;
    for (int redirects = 0;; ++redirects) {
        result.body.clear();
        const std::unique_ptr<QNetworkReply> reply = get(manager, url, deadline, limit, result);
        if (result.problem != Problem::None) {
            if (result.problem == Problem::TimedOut)
                result.detail = QStringLiteral("%1 ms").arg(timeout.count());
            result.body.clear();
            return result;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && isRedirect(status)) {
            const QUrl to = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            // Only the scheme is told: the rest of the address may hold the secret.
            if (!to.isValid() || !isWebScheme(to.scheme())) {
                result.problem = Problem::BadRedirect;
                result.detail = QStringLiteral("redirect to %1:").arg(to.scheme());
                return result;
            }
            if (redirects == MaxRedirects) {
                result.problem = Problem::BadRedirect;
                result.detail = QStringLiteral("more than %1 redirects").arg(MaxRedirects);
                return result;
            }
            url = to;
            continue;
        }
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            // Qt's error text names the whole address; the status or the error's name does not.
            result.problem = Problem::Unreachable;
            result.detail = status > 0 ? QStringLiteral("HTTP %1").arg(status)
                                       : networkErrorName(reply->error());
            result.body.clear();
            return result;
        }
        // Only the media type: what follows it is the server's to choose and of no use here.
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader)
                                 .toString()
                                 .section(u';', 0, 0)
                                 .trimmed()
                                 .left(64);
        return result;
    }
}

// A kept copy, or a file of the user's, read whole if it is a regular file within the limit.
struct ReadBytes
{
    QByteArray bytes;
    Problem problem = Problem::None;
    QString detail;
};

ReadBytes readRegularFile(const QString &path, qint64 limit)
{
    ReadBytes r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.problem = Problem::Unreadable;
        r.detail = file.errorString();
        return r;
    }
    r.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        r.problem = Problem::Unreadable;
        r.detail = file.errorString();
        r.bytes.clear();
    } else if (r.bytes.size() > limit) {
        r.problem = Problem::TooLarge;
        r.detail = QStringLiteral("more than %1 bytes").arg(limit);
        r.bytes.clear();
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
    // Made on the calling thread and for this call only, so a loader handed to another worker
    // never meets network objects of a thread that has gone.
    std::unique_ptr<QNetworkAccessManager> manager;
    QHash<QString, Loaded> done; // a location listed twice is read once
    QList<Loaded> result;
    result.reserve(sources.size());
    for (const Source &source : sources) {
        Loaded loaded;
        if (const auto it = done.constFind(source.location); it != done.cend()) {
            loaded = *it;
        } else {
            switch (sourceKind(source.location)) {
            case SourceKind::File:
                loaded = loadFile(source);
                break;
            case SourceKind::Address:
                if (fetchAddresses && !manager)
                    manager = std::make_unique<QNetworkAccessManager>();
                loaded = loadAddress(source, manager.get());
                break;
            case SourceKind::None:
                loaded.name = fallbackName(source.location);
                if (!source.location.isEmpty())
                    loaded.problem = Problem::Unusable;
                break;
            }
            done.insert(source.location, loaded);
        }
        loaded.source = source;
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
    const QFileInfo info(path);
    // Checked before opening: a pipe or a device would block or never end.
    if (!info.exists()) {
        loaded.problem = Problem::Missing;
    } else if (!toolkit::isRegularFile(path)) {
        loaded.problem = Problem::NotAFile;
    }
    if (loaded.problem != Problem::None) {
        files_.remove(path);
        return loaded;
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (const auto it = files_.constFind(path);
        it != files_.cend() && it->size == size && it->modified == modified) {
        return it->loaded;
    }
    files_.remove(path);
    if (size > CalendarSizeLimit) {
        loaded.problem = Problem::TooLarge;
        return loaded;
    }
    const ReadBytes read = readRegularFile(path, CalendarSizeLimit);
    if (read.problem != Problem::None) {
        loaded.problem = read.problem;
        loaded.detail = read.detail;
        return loaded;
    }
    loaded.calendar = parseCalendar(read.bytes);
    loaded.name = nameOf(loaded.calendar, path);
    if (!loaded.calendar.ok)
        loaded.problem = Problem::NotCalendar;
    files_.insert(path, HeldFile {loaded, size, modified});
    return loaded;
}

Loaded CalendarLoader::loadAddress(const Source &source, QNetworkAccessManager *manager)
{
    const QString &location = source.location;
    HeldAddress &held = addresses_[location];
    if (!manager && held.loaded.readAt.isValid()) {
        return held.loaded;
    }
    // The last good copy: held, else the one on disk.
    if (!held.good.ok) {
        const QString kept = keptCopyPath(location);
        if (toolkit::isRegularFile(kept, toolkit::Links::Replace)) {
            const ReadBytes read = readRegularFile(kept, CalendarSizeLimit);
            Calendar calendar = parseCalendar(read.bytes);
            if (calendar.ok) {
                held.good = std::move(calendar);
                held.goodAt = QFileInfo(kept).lastModified();
            }
        }
    }

    Loaded loaded;
    loaded.source = source;
    if (!manager) {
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
    Fetched fetched = fetch(*manager, fetchUrl(location), timeout_, CalendarSizeLimit);
    if (fetched.problem == Problem::None) {
        Calendar calendar = parseCalendar(fetched.body);
        if (calendar.ok) {
            // A copy that cannot be written is no failure: the calendar is shown all the same.
            if (toolkit::createFolder(cacheFolder_).isEmpty())
                (void)toolkit::writeWholeFile(keptCopyPath(location), fetched.body,
                                              toolkit::Links::Replace);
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
