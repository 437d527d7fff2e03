// The iCalendar text as libical is given it: only what the reader uses, no line libical would
// read slowly, and rules cleaned of the parts libical would refuse them for.
#pragma once

#include <QByteArray>

namespace events::ical {

// A content line (with its folded continuations) longer than this is left out: libical reads a
// line in time growing with the square of its length, and nothing the calendar shows (times,
// rules, a summary) comes near it; what does is an inline attachment or a page of description.
inline constexpr qsizetype LineLimit = 256 * 1024;

// ics as libical is to read it: such lines left out, and so are the properties and components
// the reader does not use; the X- parts of RRULE and EXRULE values are taken out (an older
// standard allowed them; libical refuses the whole rule for one).
QByteArray preparedText(const QByteArray &ics);

} // namespace events::ical
