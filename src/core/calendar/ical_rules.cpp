#include "core/calendar/ical_rules.h"

#include "core/calendar/ical_time.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <memory>

namespace events::ical {

namespace {

struct IteratorFree
{
    void operator()(icalrecur_iterator *i) const { icalrecur_iterator_free(i); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

template<std::size_t N> int entries(const short (&list)[N])
{
    int n = 0;
    while (std::size_t(n) < N && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

bool hasByParts(const icalrecurrencetype &r)
{
    return entries(r.by_second) || entries(r.by_minute) || entries(r.by_hour) || entries(r.by_day)
        || entries(r.by_month_day) || entries(r.by_year_day) || entries(r.by_week_no)
        || entries(r.by_month) || entries(r.by_set_pos);
}

// libical's weekday numbers: 1 Sunday .. 7 Saturday.
int icalWeekday(QDate d)
{
    return d.dayOfWeek() % 7 + 1;
}

// Weekly rules with an interval, split by weekday. libical 3.0 reckons the weeks of such a rule
// from the wrong day when WKST is not Monday, so each weekday becomes a rule of its own without
// BYDAY, starting on that weekday's first occurrence: the week is worked out here, as RFC 5545
// defines it (the week, begun on WKST, that holds DTSTART, then every INTERVAL-th week).
std::vector<Rule> splitByWeekday(const Rule &whole)
{
    const icalrecurrencetype &r = whole.rule;
    const QDate first = dateOf(whole.start);
    const int wkst = r.week_start == ICAL_NO_WEEKDAY ? int(ICAL_MONDAY_WEEKDAY) : int(r.week_start);
    const QDate weekStart = first.addDays(-((icalWeekday(first) - wkst + 7) % 7));
    const qint64 timeOfDay = whole.start - wallOf(first);
    std::vector<Rule> rules;
    for (int i = 0; i < entries(r.by_day); ++i) {
        const int weekday = int(icalrecurrencetype_day_day_of_week(r.by_day[i]));
        if (weekday < 1 || weekday > 7)
            continue;
        QDate day = weekStart.addDays((weekday - wkst + 7) % 7);
        if (day < first)
            day = day.addDays(7 * qint64(r.interval));
        Rule one = whole;
        one.rule.by_day[0] = ICAL_RECURRENCE_ARRAY_MAX;
        one.rule.week_start = ICAL_MONDAY_WEEKDAY;
        one.start = wallOf(day) + timeOfDay;
        rules.push_back(one);
    }
    return rules;
}

IteratorPtr iteratorOf(const Rule &rule, qint64 start)
{
    return IteratorPtr(icalrecur_iterator_new(rule.rule, icalOf(start, rule.date)));
}

qint64 stepSeconds(const icalrecurrencetype &r)
{
    const qint64 unit = r.freq == ICAL_SECONDLY_RECURRENCE ? 1
        : r.freq == ICAL_MINUTELY_RECURRENCE               ? 60
                                                           : 3600;
    return unit * std::max<qint64>(1, r.interval);
}

} // namespace

std::vector<Rule> rulesOf(icalrecurrencetype r, qint64 start, bool date, bool &cutShort)
{
    cutShort = false;
    r.rscale = nullptr; // only the Gregorian calendar is read
    Rule whole {r, start, date, std::nullopt};
    whole.rule.count = 0;
    if (!icaltime_is_null_time(r.until)) {
        if (const std::optional<qint64> until = wallOf(r.until))
            whole.last = *until + (r.until.is_date && !date ? Day - 1 : 0);
    }
    std::vector<Rule> rules;
    if (r.freq == ICAL_WEEKLY_RECURRENCE && r.interval > 1 && entries(r.by_day) > 0
        && entries(r.by_set_pos) == 0)
        rules = splitByWeekday(whole);
    if (rules.empty())
        rules.push_back(whole);
    if (r.count <= 0)
        return rules;

    // COUNT: the occurrences of all the rules together, in order, are walked once from the
    // start; the last counted becomes every rule's UNTIL.
    std::vector<qint64> walls;
    int budget = SeriesSteps;
    for (const Rule &rule : rules) {
        IteratorPtr it = iteratorOf(rule, rule.start);
        if (!it)
            continue;
        for (int n = 0; n < r.count; ++n) {
            if (--budget < 0) {
                cutShort = true;
                break;
            }
            const std::optional<qint64> wall = wallOf(icalrecur_iterator_next(it.get()));
            if (!wall || (whole.last && *wall > *whole.last))
                break;
            walls.push_back(*wall);
        }
    }
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    if (walls.size() > std::size_t(r.count))
        walls.resize(std::size_t(r.count));
    const qint64 last = walls.empty() ? start : walls.back();
    for (Rule &rule : rules) {
        rule.last = last;
        rule.rule.until = icalOf(last, date);
    }
    return rules;
}

bool occurrencesIn(const Rule &rule, qint64 from, qint64 to, int &budget, std::vector<qint64> &out)
{
    if (rule.start >= to || (rule.last && *rule.last < from))
        return true;
    qint64 start = rule.start;
    const icalrecurrencetype_frequency freq = rule.rule.freq;
    const bool subDaily = freq == ICAL_SECONDLY_RECURRENCE || freq == ICAL_MINUTELY_RECURRENCE
        || freq == ICAL_HOURLY_RECURRENCE;
    // libical can start a rule of a day or coarser late; a finer one without BY parts starts
    // from its own step nearest before the window, which keeps its rhythm. Any other is walked
    // from its first occurrence.
    if (subDaily && !hasByParts(rule.rule) && from > start) {
        const qint64 step = stepSeconds(rule.rule);
        start += (from - start) / step * step;
    }
    IteratorPtr it = iteratorOf(rule, start);
    if (!it) {
        // A rule libical refuses (the 30th of February): its start alone.
        if (rule.start >= from)
            out.push_back(rule.start);
        return true;
    }
    if (!subDaily && freq != ICAL_NO_RECURRENCE && from > start)
        icalrecur_iterator_set_start(it.get(), icalOf(from, rule.date));
    while (budget > 0) {
        --budget;
        const std::optional<qint64> wall = wallOf(icalrecur_iterator_next(it.get()));
        if (!wall || *wall >= to || (rule.last && *wall > *rule.last))
            return true;
        if (*wall >= from)
            out.push_back(*wall);
    }
    return false;
}

QByteArray withoutExtensions(const QByteArray &value)
{
    QByteArray kept;
    for (const QByteArray &part : value.split(';')) {
        if (part.size() >= 2 && (part[0] == 'X' || part[0] == 'x') && part[1] == '-')
            continue;
        if (!kept.isEmpty())
            kept += ';';
        kept += part;
    }
    return kept;
}

} // namespace events::ical
