// Where the user's calendars come from, as the settings store them: a file's path or an address,
// and what the program may show of one (never a secret an address can carry).
#pragma once

#include <QString>
#include <QUrl>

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
// any of an address's path, query or userinfo (they may carry a secret token), also when the text
// only looks like one ("https:/host/cal.ics?token=...", "http//host/..."): then its host, or
// "予定表" when it has none.
QString fallbackName(const QString &location);

// The folder of kept copies: QStandardPaths::CacheLocation + "/calendars".
QString calendarCacheFolder();

} // namespace events
