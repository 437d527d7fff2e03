#include "core/calendar/ical_text.h"

#include "core/calendar/ical_rules.h"

namespace events::ical {

namespace {

bool startsWithName(const char *line, qsizetype size, const char *name)
{
    const qsizetype n = qsizetype(qstrlen(name));
    return size > n && qstrnicmp(line, name, n) == 0 && (line[n] == ':' || line[n] == ';');
}

// The properties the reader takes from a calendar; libical is not given the others (DTSTAMP,
// DESCRIPTION, ATTENDEE ...), which make most of a calendar program's export and of libical's
// work in reading it.
bool isRead(const char *line, qsizetype size)
{
    // The name ends at the first ':' or ';'; only names of the list's lengths are compared.
    qsizetype n = 0;
    while (n < size && n < 16 && line[n] != ':' && line[n] != ';')
        ++n;
    if (n == size || (line[n] != ':' && line[n] != ';'))
        return false;
    static constexpr QByteArrayView names[]
        = {"BEGIN",   "END",   "UID",          "DTSTART",    "DTEND",       "DURATION",
           "SUMMARY", "RRULE", "EXRULE",       "RDATE",      "EXDATE",      "RECURRENCE-ID",
           "STATUS",  "TZID",  "TZOFFSETFROM", "TZOFFSETTO", "X-WR-CALNAME"};
    const QByteArrayView name(line, n);
    for (const QByteArrayView read : names) {
        if (read.size() == n && name.compare(read, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The components the reader takes; others (alarms, to-dos, journal entries) are left out whole.
bool isReadComponent(QByteArrayView name)
{
    for (const char *read : {"VCALENDAR", "VEVENT", "VTIMEZONE", "STANDARD", "DAYLIGHT"}) {
        if (name.compare(read, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArrayView componentName(const char *line, qsizetype size, qsizetype nameLength)
{
    QByteArrayView name(line + nameLength + 1, size - nameLength - 1);
    return name.trimmed();
}

} // namespace

QByteArray preparedText(const QByteArray &ics)
{
    QByteArray out;
    out.reserve(ics.size());
    const char *text = ics.constData();
    const qsizetype size = ics.size();
    qsizetype at = 0;
    int skipped = 0;
    while (at < size) {
        // One content line: a physical line and the ones after it that begin with a space or a
        // tab (its folds).
        qsizetype end = at;
        do {
            const qsizetype newline = ics.indexOf('\n', end);
            end = newline < 0 ? size : newline + 1;
        } while (end < size && (text[end] == ' ' || text[end] == '\t'));
        const qsizetype length = end - at;
        const char *line = text + at;
        if (skipped > 0) {
            // Inside a component that is left out, whose own components nest.
            if (startsWithName(line, length, "BEGIN"))
                ++skipped;
            else if (startsWithName(line, length, "END"))
                --skipped;
        } else if (length > LineLimit || !isRead(line, length)) {
            // Left out.
        } else if (startsWithName(line, length, "BEGIN")
                   && !isReadComponent(componentName(line, length, 5))) {
            skipped = 1;
        } else if (startsWithName(line, length, "RRULE")
                   || startsWithName(line, length, "EXRULE")) {
            QByteArray whole(line, length);
            whole.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
            whole = whole.trimmed();
            const qsizetype colon = whole.indexOf(':');
            out += whole.left(colon + 1) + withoutExtensions(whole.mid(colon + 1)) + "\r\n";
        } else {
            out.append(line, length);
        }
        at = end;
    }
    return out;
}

} // namespace events::ical
