#include "core/calendar/calendar_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace events {

namespace {

bool isAddressScheme(const QString &scheme)
{
    return scheme == u"http" || scheme == u"https" || scheme == u"webcal" || scheme == u"webcals";
}

} // namespace

SourceKind sourceKind(const QString &location)
{
    if (location.isEmpty())
        return SourceKind::None;
    const QUrl url(location.trimmed(), QUrl::StrictMode);
    if (isAddressScheme(url.scheme()))
        return url.isValid() && !url.host().isEmpty() ? SourceKind::Address : SourceKind::None;
    // ":/..." is an absolute path to Qt (its resources), never one of the user's files.
    if (QDir::isAbsolutePath(location) && !location.startsWith(u':'))
        return SourceKind::File;
    return SourceKind::None;
}

QUrl fetchUrl(const QString &location)
{
    if (sourceKind(location) != SourceKind::Address)
        return {};
    QUrl url(location.trimmed(), QUrl::StrictMode);
    // webcal is https under another name, kept so that calendar programs open such links.
    if (url.scheme() == u"webcal" || url.scheme() == u"webcals")
        url.setScheme(QStringLiteral("https"));
    return url;
}

// Whether a text that is no usable location was meant as an address: it names a scheme
// ("https:/host/...", "webcal:..."), or holds "//" or the start of one of ours ("http//host").
// Its path and query may then carry a secret, as a working address's would.
bool looksLikeAddress(const QString &location)
{
    const QString text = location.trimmed();
    if (!QUrl(text).scheme().isEmpty() || text.contains(u"//"))
        return true;
    for (const char *start : {"http", "webcal"}) {
        if (text.startsWith(QLatin1String(start), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString fallbackName(const QString &location)
{
    switch (sourceKind(location)) {
    case SourceKind::File:
        return QFileInfo(location).fileName();
    case SourceKind::Address:
        return fetchUrl(location).host();
    case SourceKind::None:
        break;
    }
    if (location.trimmed().isEmpty())
        return {};
    if (!looksLikeAddress(location))
        return QFileInfo(location).fileName();
    // Of something like an address, only its host is told, else a word for any calendar.
    const QString host = QUrl(location.trimmed()).host();
    return host.isEmpty() ? QStringLiteral("予定表") : host;
}

QString calendarCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("calendars"));
}

} // namespace events
