// What became of reading or fetching one of the user's calendars, and how the window and the
// command line tell a problem with it.
#pragma once

#include "core/calendar/calendar_locations.h"
#include "core/calendar/event_calendar.h"
#include "core/toolkit/user_file.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace events {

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
    Unusable,
    CutShort // read, but repeating events with too many occurrences are shown only in part
};

// The time the fetches of one load may take together, redirects included
// (CalendarLoader::setFetchTimeout changes it), and the most a calendar, fetched or a file, may
// hold.
inline constexpr std::chrono::milliseconds DefaultFetchTimeout {15'000};
inline constexpr qint64 CalendarSizeLimit = toolkit::sizeLimit(toolkit::UserFileKind::Calendar);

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

// text without what would steer a terminal or turn the text around: control characters (C0,
// DEL, C1) become spaces, the bidirectional controls go, and runs of spaces are one. For all that
// a file or a server chose (a calendar's name, a content type).
QString withoutControls(const QString &text);

// The message the window shows once for a problem (Japanese): names the calendar, says why and
// whether the kept copy is used. Empty when there is no problem.
QString problemMessage(const Loaded &loaded);

// Why, in one Japanese sentence of that message (the dialog shows it as the calendar's state);
// empty when there is no problem.
QString problemWhy(const Loaded &loaded);

// A network failure's detail (the toolkit's error name, or "HTTP 404") in the user's words.
QString networkWords(const QString &detail);

// The one English line the command line prints on stderr, "sorano: calendar ..."; empty when
// there is no problem.
QString problemLine(const Loaded &loaded);

} // namespace events
