// Recurrence rules as the calendar reader keeps them: put into shapes libical expands right, ended
// once read, and walked within a bound per series.
#pragma once

#include <libical/ical.h>

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace events::ical {

// How many steps of libical's iterator one series may take: to find where a COUNT ends when it
// is read, and to give one month's occurrences. Real series stay far below it (an hourly rule
// takes under 800 steps a month); a hostile rule costs no more than it, and says it was cut.
inline constexpr int SeriesSteps = 20'000;

// A rule on the clock of its series, from its own first occurrence. It has no COUNT (one is
// turned into its last occurrence when read); UNTIL is on the series' clock. A rule whose
// occurrences repeat every so many days keeps one such period of them, as libical gave them, and
// needs libical no more; any other keeps libical's rule to walk.
struct Rule
{
    std::shared_ptr<const icalrecurrencetype> ical; // none for a repeating rule
    qint64 start = 0; // wall seconds
    bool date = false;
    std::optional<qint64> last; // the last occurrence's wall time; none for a rule without end
    qint64 period = 0; // seconds, a whole number of days; 0 if the rule does not repeat so
    std::vector<qint64> pattern; // the occurrences of the first period, less start
};

// The rules libical is to walk for one RRULE or EXRULE of a series that starts at start: the
// rule itself, or one rule per weekday for a weekly rule with an interval (libical picks the
// wrong weeks for those). A COUNT is walked once here; cutShort tells if that took more than
// SeriesSteps (the rules then end where the walk stopped).
std::vector<Rule> rulesOf(icalrecurrencetype rule, qint64 start, bool date, bool &cutShort);

// Adds to out the wall times of rule's occurrences in [from, to), spending steps (taken from
// budget, which may end below zero). Returns false when the budget ran out before to.
bool occurrencesIn(const Rule &rule, qint64 from, qint64 to, int &budget, std::vector<qint64> &out);

// The RRULE or EXRULE text without the X- parts that older calendar programs write into it
// (libical refuses the whole rule for one).
QByteArray withoutExtensions(const QByteArray &value);

} // namespace events::ical
