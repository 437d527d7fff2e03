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
std::vector<std::pair<icalrecurrencetype, qint64>> splitByWeekday(const icalrecurrencetype &r,
                                                                  qint64 start)
{
    const QDate first = dateOf(start);
    const int wkst = r.week_start == ICAL_NO_WEEKDAY ? int(ICAL_MONDAY_WEEKDAY) : int(r.week_start);
    const QDate weekStart = first.addDays(-((icalWeekday(first) - wkst + 7) % 7));
    const qint64 timeOfDay = start - wallOf(first);
    std::vector<std::pair<icalrecurrencetype, qint64>> rules;
    for (int i = 0; i < entries(r.by_day); ++i) {
        const int weekday = int(icalrecurrencetype_day_day_of_week(r.by_day[i]));
        if (weekday < 1 || weekday > 7)
            continue;
        QDate day = weekStart.addDays((weekday - wkst + 7) % 7);
        if (day < first)
            day = day.addDays(7 * qint64(r.interval));
        icalrecurrencetype one = r;
        one.by_day[0] = ICAL_RECURRENCE_ARRAY_MAX;
        one.week_start = ICAL_MONDAY_WEEKDAY;
        rules.emplace_back(one, wallOf(day) + timeOfDay);
    }
    return rules;
}

IteratorPtr iteratorOf(const icalrecurrencetype &rule, qint64 start, bool date)
{
    return IteratorPtr(icalrecur_iterator_new(rule, icalOf(start, date)));
}

// The days after which a rule's occurrences repeat, 0 if they do not so simply: daily and weekly
// rules whose BY parts name only weekdays (without ordinals) and times of day.
qint64 periodDays(const icalrecurrencetype &r)
{
    if ((r.freq != ICAL_DAILY_RECURRENCE && r.freq != ICAL_WEEKLY_RECURRENCE) || entries(r.by_month)
        || entries(r.by_month_day) || entries(r.by_year_day) || entries(r.by_week_no)
        || entries(r.by_set_pos))
        return 0;
    for (int i = 0; i < entries(r.by_day); ++i) {
        if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
            return 0;
    }
    const qint64 interval = std::max<qint64>(1, r.interval);
    if (r.freq == ICAL_WEEKLY_RECURRENCE || entries(r.by_day))
        return 7 * interval;
    return interval;
}

// libical 3.0's iterator takes some microseconds a step and tens to start late, too slow for
// thousands of series each month: a repeating rule has libical give its first period once, and
// later periods are that one moved by whole days on the series' clock.
Rule ruleOf(const icalrecurrencetype &r, qint64 start, bool date, std::optional<qint64> last)
{
    Rule rule;
    rule.start = start;
    rule.date = date;
    rule.last = last;
    if (const qint64 days = periodDays(r)) {
        const qint64 period = days * Day;
        // Without BY parts a rule has its start alone in each period (RFC 5545); most weekly
        // series are such, and asking libical for them would take most of a large calendar's
        // reading.
        if (!hasByParts(r)) {
            rule.period = period;
            rule.pattern = {0};
            return rule;
        }
        // The period taken is the second: the first may hold DTSTART where the rule would not
        // (libical yields it all the same), which is no part of the repeating pattern. The
        // rule's end is applied later, so it is walked without one here.
        icalrecurrencetype endless = r;
        endless.until = icaltime_null_time();
        if (IteratorPtr it = iteratorOf(endless, start, date)) {
            std::vector<qint64> pattern;
            // More than this in two periods is no real calendar's: such a rule is walked as
            // any other, within its bound.
            constexpr int PatternSteps = 2'000;
            for (int n = 0; n < PatternSteps; ++n) {
                const std::optional<qint64> wall = wallOf(icalrecur_iterator_next(it.get()));
                if (!wall)
                    break; // ended by the calendar's last year: walked as any other
                if (*wall >= start + 2 * period) {
                    rule.period = period;
                    rule.pattern = std::move(pattern);
                    return rule;
                }
                if (*wall >= start + period)
                    pattern.push_back(*wall - period - start);
            }
        }
    }
    rule.ical = std::make_shared<const icalrecurrencetype>(r);
    return rule;
}

// How many occurrences of repeating rules lie at or before wall.
qint64 countUpTo(const std::vector<Rule> &rules, qint64 wall)
{
    qint64 n = 0;
    for (const Rule &rule : rules) {
        for (const qint64 o : rule.pattern) {
            if (wall >= rule.start + o)
                n += (wall - rule.start - o) / rule.period + 1;
        }
    }
    return n;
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
    const int count = r.count;
    r.count = 0;
    std::optional<qint64> last;
    if (!icaltime_is_null_time(r.until)) {
        if (const std::optional<qint64> until = wallOf(r.until))
            last = *until + (r.until.is_date && !date ? Day - 1 : 0);
    }
    std::vector<std::pair<icalrecurrencetype, qint64>> parts;
    if (r.freq == ICAL_WEEKLY_RECURRENCE && r.interval > 1 && entries(r.by_day) > 0
        && entries(r.by_set_pos) == 0)
        parts = splitByWeekday(r, start);
    if (parts.empty())
        parts.emplace_back(r, start);
    std::vector<Rule> rules;
    bool repeating = true;
    for (const auto &[rule, from] : parts) {
        rules.push_back(ruleOf(rule, from, date, last));
        repeating = repeating && rules.back().period > 0;
    }
    if (count <= 0)
        return rules;

    qint64 end = start;
    if (repeating) {
        // The COUNT-th occurrence of repeating rules is worked out, not walked: the first wall
        // time with that many occurrences at or before it.
        // Past the year 9999 no occurrence is read.
        const qint64 latest = wallOf(QDate(9999, 12, 31)) + Day;
        qint64 lo = start, hi = start;
        for (const Rule &rule : rules) {
            const qint64 periods = count / std::max<qint64>(1, qint64(rule.pattern.size())) + 1;
            hi = std::max(hi,
                          periods > (latest - rule.start) / rule.period
                              ? latest
                              : rule.start + periods * rule.period);
        }
        if (countUpTo(rules, hi) >= count) { // else no period holds an occurrence
            while (lo < hi) {
                const qint64 mid = lo + (hi - lo) / 2;
                if (countUpTo(rules, mid) >= count)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            end = lo;
        }
    } else {
        // The occurrences of all the rules together, in order, are walked once from the start.
        std::vector<qint64> walls;
        int budget = SeriesSteps;
        for (const auto &[rule, from] : parts) {
            IteratorPtr it = iteratorOf(rule, from, date);
            if (!it)
                continue;
            for (int n = 0; n < count; ++n) {
                if (--budget < 0) {
                    cutShort = true;
                    break;
                }
                const std::optional<qint64> wall = wallOf(icalrecur_iterator_next(it.get()));
                if (!wall || (last && *wall > *last))
                    break;
                walls.push_back(*wall);
            }
        }
        std::sort(walls.begin(), walls.end());
        walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
        if (walls.size() > std::size_t(count))
            walls.resize(std::size_t(count));
        end = walls.empty() ? start : walls.back();
    }
    if (last && *last < end)
        end = *last;
    for (Rule &rule : rules) {
        rule.last = end;
        if (rule.ical) {
            auto ended = std::make_shared<icalrecurrencetype>(*rule.ical);
            ended->until = icalOf(end, date);
            rule.ical = std::move(ended);
        }
    }
    return rules;
}

bool occurrencesIn(const Rule &rule, qint64 from, qint64 to, int &budget, std::vector<qint64> &out)
{
    if (rule.start >= to || (rule.last && *rule.last < from))
        return true;
    const qint64 end = rule.last ? std::min(to, *rule.last + 1) : to;
    if (rule.period > 0) {
        for (const qint64 o : rule.pattern) {
            const qint64 first = rule.start + o;
            qint64 wall = first;
            if (from > first)
                wall += (from - first + rule.period - 1) / rule.period * rule.period;
            for (; wall < end; wall += rule.period) {
                if (--budget < 0)
                    return false;
                out.push_back(wall);
            }
        }
        return true;
    }
    const icalrecurrencetype &r = *rule.ical;
    qint64 start = rule.start;
    const bool subDaily = r.freq == ICAL_SECONDLY_RECURRENCE || r.freq == ICAL_MINUTELY_RECURRENCE
        || r.freq == ICAL_HOURLY_RECURRENCE;
    // libical can start a rule of a day or coarser late; a finer one without BY parts starts
    // from its own step nearest before the window, which keeps its rhythm. Any other is walked
    // from its first occurrence.
    if (subDaily && !hasByParts(r) && from > start) {
        const qint64 step = stepSeconds(r);
        start += (from - start) / step * step;
    }
    IteratorPtr it = iteratorOf(r, start, rule.date);
    if (!it) {
        // A rule libical refuses (the 30th of February): its start alone.
        if (rule.start >= from)
            out.push_back(rule.start);
        return true;
    }
    if (!subDaily && r.freq != ICAL_NO_RECURRENCE && from > start)
        icalrecur_iterator_set_start(it.get(), icalOf(from, rule.date));
    while (budget > 0) {
        --budget;
        const std::optional<qint64> wall = wallOf(icalrecur_iterator_next(it.get()));
        if (!wall || *wall >= end)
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
