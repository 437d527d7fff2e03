// The iCalendar text as libical is given it: lines it would read slowly refused, and rules
// cleaned of the parts it would refuse them for.
#pragma once

#include <QByteArray>

namespace events::ical {

// A content line (with its folded continuations) longer than this is left out: libical reads a
// line in time growing with the square of its length, and nothing the calendar shows (times,
// rules, a summary) comes near it; what does is an inline attachment or a page of description.
inline constexpr qsizetype LineLimit = 256 * 1024;

// ics with such lines left out and the X- parts of RRULE and EXRULE values taken out (an older
// standard allowed them; libical refuses the whole rule for one).
QByteArray preparedText(const QByteArray &ics);

} // namespace events::ical
