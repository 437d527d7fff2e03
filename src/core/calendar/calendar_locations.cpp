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
    const QUrl url(location.trimmed());
    if (!url.host().isEmpty())
        return url.host();
    return QFileInfo(location).fileName();
}

QString calendarCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("calendars"));
}

} // namespace events
