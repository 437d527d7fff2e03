#include "core/calendar/ical_text.h"

#include "core/calendar/ical_rules.h"

namespace events::ical {

namespace {

bool startsWithName(const char *line, qsizetype size, const char *name)
{
    const qsizetype n = qsizetype(qstrlen(name));
    return size > n && qstrnicmp(line, name, n) == 0 && (line[n] == ':' || line[n] == ';');
}

} // namespace

QByteArray preparedText(const QByteArray &ics)
{
    QByteArray out;
    out.reserve(ics.size());
    const char *text = ics.constData();
    const qsizetype size = ics.size();
    qsizetype at = 0;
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
        if (length > LineLimit) {
            // Left out.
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
