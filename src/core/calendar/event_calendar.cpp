#include "core/calendar/event_calendar.h"

#include "core/calendar/ical_rules.h"
#include "core/calendar/ical_text.h"
#include "core/calendar/ical_time.h"
#include "core/calendar/ical_zones.h"

#include <QHash>
#include <QSet>

#include <libical/ical.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

// libical parses the text and expands recurrence rules. What is written here is what it leaves
// to its callers: which occurrence an override or an exclusion names, the days an occurrence
// touches in the asked zone, and limits on the work hostile rules could cause. Everything a month
// needs is taken out of libical's objects when the calendar is read; asking a month only reads
// what was kept and makes iterators of its own.

namespace events {

using namespace ical;

namespace {

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

constexpr qint64 NoEnd = std::numeric_limits<qint64>::max() / 4;

// A date or date-time as written.
struct Stamp
{
    qint64 wall = 0;
    bool date = false;
    Clock clock;
};

// How long an occurrence lasts: all-day ones a number of days; others a number of days on the
// clock (a DURATION of days, kept across changes of summer time as a meeting at ten stays at
// ten) and an exact part (a DURATION's hours, or the time between DTSTART and DTEND).
struct Length
{
    qint64 days = 1;
    qint64 nominal = 0;
    qint64 exact = 0;

    qint64 roughSeconds(bool allDay) const { return allDay ? days * Day : nominal + exact; }
};

Length lengthOfDuration(const icaldurationtype &d, bool allDay)
{
    Length length;
    if (icaldurationtype_is_bad_duration(d) || d.is_neg)
        return length;
    const qint64 days = qint64(d.weeks) * 7 + d.days;
    const qint64 secs = qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + d.seconds;
    if (allDay) {
        length.days = std::max<qint64>(1, days + (secs + Day - 1) / Day);
    } else {
        length.nominal = days * Day;
        length.exact = secs;
    }
    return length;
}

// From an occurrence on (wall time on the series' clock), a RECURRENCE-ID with
// RANGE=THISANDFUTURE moves the start by shift and gives its own length and summary.
struct Future
{
    qint64 from = 0;
    qint64 shift = 0;
    Length length;
    QString summary;
};

// One event as read: a single one, an override standing for one occurrence, or a recurring
// series with what it leaves out. Every wall time of a series is on its start's clock.
struct Item
{
    QString summary;
    Stamp start;
    bool allDay = false;
    Length length;
    bool recurring = false;
    std::vector<Rule> rules, exrules;
    std::vector<std::pair<qint64, Length>> dates; // RDATEs, by wall time
    std::vector<qint64> excludedDays; // Julian days, sorted
    std::vector<qint64> excludedWalls; // sorted
    std::vector<Future> futures; // by from
    qint64 first = 0, last = 0; // the first and last occurrence (NoEnd: none)
    qint64 reach = 0; // the longest occurrence, in seconds
    qint64 minShift = 0, maxShift = 0;
};

} // namespace

struct CalendarData
{
    std::vector<FileZone> fileZones;
    std::vector<QTimeZone> namedZones;
    std::vector<Item> items;
};

namespace {

// libical's errors go to its error number instead of aborting the program (its default may be
// to abort). Set once: it is a global of the library, not safe to change while another thread
// uses it.
void prepareLibical()
{
    static std::once_flag once;
    std::call_once(once, [] { icalerror_set_errors_are_fatal(0); });
}

// What reading one VCALENDAR needs: its TZIDs resolved once each, and a clock reader for the
// conversions made while reading (between two zones; floating times are never converted here).
class Reader
{
public:
    Reader(icalcomponent *vcalendar, CalendarData &data)
        : vcalendar_(vcalendar)
        , data_(data)
        , clocks_(data.fileZones, data.namedZones, QTimeZone::utc())
    { }

    Clock clockOf(const char *tzid)
    {
        // Most times of a calendar name the same zone as the one before.
        if (!lastTzid_.isEmpty() && lastTzid_ == tzid)
            return lastClock_;
        lastTzid_ = tzid;
        lastClock_ = resolve(lastTzid_);
        return lastClock_;
    }

    Clock resolve(const QByteArray &id)
    {
        if (const auto it = known_.constFind(id); it != known_.cend())
            return *it;
        Clock clock;
        std::optional<FileZone> file;
        if (icaltimezone *z = icalcomponent_get_timezone(vcalendar_, id.constData()))
            file = FileZone::read(icaltimezone_get_component(z));
        if (file) {
            clock = {Clock::File, int(data_.fileZones.size())};
            data_.fileZones.push_back(std::move(*file));
        } else if (std::optional<QTimeZone> zone = namedZone(id)) {
            clock = {Clock::Named, int(data_.namedZones.size())};
            data_.namedZones.push_back(*zone);
        } // else an unknown zone: its times are taken as floating
        known_.insert(id, clock);
        return clock;
    }

    // A value of p read as t: its wall time and clock (Z for UTC, else its TZID, else floating).
    std::optional<Stamp> stampOf(icalproperty *p, const icaltimetype &t)
    {
        const std::optional<qint64> wall = ical::wallOf(t);
        if (!wall)
            return std::nullopt;
        Stamp s {*wall, t.is_date != 0, {}};
        if (s.date)
            return s;
        if (icaltime_is_utc(t)) {
            s.clock.kind = Clock::Utc;
        } else if (icalparameter *tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
            if (const char *tzid = icalparameter_get_tzid(tz); tzid && *tzid)
                s.clock = clockOf(tzid);
        }
        return s;
    }

    // The wall time of s on clock: floating times stay as written.
    qint64 wallOn(const Stamp &s, const Clock &clock)
    {
        if (s.date || s.clock == clock || s.clock.kind == Clock::Floating
            || clock.kind == Clock::Floating)
            return s.wall;
        return clocks_.wallOf(clocks_.momentOf(s.wall, s.clock), clock);
    }

    // The exact seconds from a to b, both read in UTC when floating.
    qint64 secondsBetween(const Stamp &a, const Stamp &b)
    {
        if (a.clock == b.clock || a.date || b.date)
            return b.wall - a.wall;
        return clocks_.momentOf(b.wall, b.clock) - clocks_.momentOf(a.wall, a.clock);
    }

    void read(QString &name, int &cutShort);

private:
    std::optional<Item> itemOf(icalcomponent *vevent);
    void readSeries(icalcomponent *vevent, Item &item, int &cutShort);

    icalcomponent *vcalendar_;
    CalendarData &data_;
    ClockReader clocks_;
    QHash<QByteArray, Clock> known_;
    QByteArray lastTzid_;
    Clock lastClock_;
};

std::optional<Item> Reader::itemOf(icalcomponent *vevent)
{
    icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return std::nullopt;
    const std::optional<Stamp> start = stampOf(dtstart, icalproperty_get_dtstart(dtstart));
    if (!start)
        return std::nullopt;
    Item item;
    item.start = *start;
    item.allDay = start->date;
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_SUMMARY_PROPERTY)) {
        if (const char *s = icalproperty_get_summary(p))
            item.summary = QString::fromUtf8(s);
    }
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY)) {
        if (const std::optional<Stamp> end = stampOf(p, icalproperty_get_dtend(p))) {
            if (item.allDay) {
                // An end of 00:00 is the start of the day after the last; a later time ends
                // within that day.
                const qint64 days = dateOf(start->wall).daysTo(dateOf(end->wall))
                    + (timeOf(end->wall).msecsSinceStartOfDay() > 0 ? 1 : 0);
                item.length.days = std::max<qint64>(1, days);
            } else {
                // DTEND less DTSTART is an exact duration, the same for every occurrence.
                item.length.exact = std::max<qint64>(0, secondsBetween(*start, *end));
            }
        }
    } else if (icalproperty *d = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY)) {
        item.length = lengthOfDuration(icalproperty_get_duration(d), item.allDay);
    }
    item.recurring = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY);
    item.first = item.last = item.start.wall;
    item.reach = item.length.roughSeconds(item.allDay);
    return item;
}

// The rules, dates and exclusions of a series, and where it ends.
void Reader::readSeries(icalcomponent *vevent, Item &item, int &cutShort)
{
    const qint64 start = item.start.wall;
    bool cut = false;
    auto rulesOfProperty = [&](icalproperty *p, bool exclusion) {
        icalrecurrencetype r = exclusion ? icalproperty_get_exrule(p) : icalproperty_get_rrule(p);
        if (r.freq == ICAL_NO_RECURRENCE)
            return std::vector<Rule>();
        // An UNTIL in UTC (as it must be for a zoned start) is put on the start's clock, where
        // libical compares it with the occurrences.
        if (!item.allDay && !icaltime_is_null_time(r.until) && !r.until.is_date
            && icaltime_is_utc(r.until)) {
            if (const std::optional<qint64> until = ical::wallOf(r.until))
                r.until
                    = icalOf(wallOn({*until, false, {Clock::Utc, -1}}, item.start.clock), false);
        }
        bool ruleCut = false;
        std::vector<Rule> rules = rulesOf(r, start, item.allDay, ruleCut);
        cut = cut || ruleCut;
        return rules;
    };
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_RRULE_PROPERTY)) {
        for (Rule &rule : rulesOfProperty(p, false)) {
            item.last = std::max(item.last, rule.last.value_or(NoEnd));
            item.rules.push_back(std::move(rule));
        }
    }
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_EXRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_EXRULE_PROPERTY)) {
        for (Rule &rule : rulesOfProperty(p, true))
            item.exrules.push_back(std::move(rule));
    }
    if (cut)
        ++cutShort;
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const bool period = icaltime_is_null_time(rdate.time);
        const std::optional<Stamp> s = stampOf(p, period ? rdate.period.start : rdate.time);
        if (!s)
            continue;
        Length length = item.length;
        if (period) {
            // A period: its own length.
            length = {};
            if (!icaltime_is_null_time(rdate.period.end)) {
                if (const std::optional<qint64> end = ical::wallOf(rdate.period.end))
                    length.exact = std::max<qint64>(0, *end - s->wall);
            } else {
                length = lengthOfDuration(rdate.period.duration, item.allDay);
            }
            if (item.allDay)
                length.days = std::max<qint64>(1, (length.nominal + length.exact + Day - 1) / Day);
        }
        const qint64 wall = wallOn(*s, item.start.clock);
        item.dates.emplace_back(wall, length);
        item.first = std::min(item.first, wall);
        item.last = std::max(item.last, wall);
        item.reach = std::max(item.reach, length.roughSeconds(item.allDay));
    }
    std::sort(item.dates.begin(), item.dates.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
}

void Reader::read(QString &name, int &cutShort)
{
    if (name.isEmpty()) {
        for (icalproperty *p = icalcomponent_get_first_property(vcalendar_, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(vcalendar_, ICAL_X_PROPERTY)) {
            const char *xname = icalproperty_get_x_name(p);
            if (xname && qstricmp(xname, "X-WR-CALNAME") == 0 && icalproperty_get_x(p)) {
                name = QString::fromUtf8(icalproperty_get_x(p)).trimmed();
                break;
            }
        }
    }

    // Overrides first: each takes its occurrence from its series (by UID), and stands on its own
    // unless cancelled. A cancelled series takes its overrides with it. One with
    // RANGE=THISANDFUTURE also changes the occurrences after it.
    struct Taken
    {
        std::vector<Stamp> exclusions;
        std::vector<std::pair<Stamp, Item>> futures; // by its RECURRENCE-ID
    };
    QHash<QByteArray, Taken> overridden;
    QSet<QByteArray> cancelledSeries;
    std::vector<std::pair<QByteArray, Item>> overrides;
    for (icalcomponent *e = icalcomponent_get_first_component(vcalendar_, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(vcalendar_, ICAL_VEVENT_COMPONENT)) {
        const char *uidText = icalcomponent_get_uid(e);
        const QByteArray uid(uidText ? uidText : "");
        const bool cancelled = icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED;
        icalproperty *rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        if (!rid) {
            if (cancelled && !uid.isEmpty())
                cancelledSeries.insert(uid);
            continue;
        }
        const std::optional<Stamp> s = stampOf(rid, icalproperty_get_recurrenceid(rid));
        if (s && !uid.isEmpty())
            overridden[uid].exclusions.push_back(*s);
        std::optional<Item> item = itemOf(e);
        if (!item)
            continue;
        item->recurring = false; // it stands for the one occurrence it names
        icalparameter *range = icalproperty_get_first_parameter(rid, ICAL_RANGE_PARAMETER);
        if (s && !uid.isEmpty() && range
            && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE)
            overridden[uid].futures.emplace_back(*s, *item);
        if (!cancelled)
            overrides.emplace_back(uid, std::move(*item));
    }
    for (auto &[uid, item] : overrides) {
        if (!cancelledSeries.contains(uid))
            data_.items.push_back(std::move(item));
    }

    for (icalcomponent *e = icalcomponent_get_first_component(vcalendar_, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(vcalendar_, ICAL_VEVENT_COMPONENT)) {
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)
            || icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
            continue;
        std::optional<Item> item = itemOf(e);
        if (!item)
            continue;
        if (!item->recurring) {
            data_.items.push_back(std::move(*item));
            continue;
        }
        readSeries(e, *item, cutShort);
        std::vector<Stamp> exclusions;
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            if (const std::optional<Stamp> s = stampOf(p, icalproperty_get_exdate(p)))
                exclusions.push_back(*s);
        }
        const char *uidText = icalcomponent_get_uid(e);
        if (const auto it = overridden.constFind(QByteArray(uidText ? uidText : ""));
            it != overridden.cend()) {
            exclusions.insert(exclusions.end(), it->exclusions.begin(), it->exclusions.end());
            for (const auto &[rid, future] : it->futures) {
                Future f;
                f.from = wallOn(rid, item->start.clock);
                f.shift = wallOn(future.start, item->start.clock) - f.from;
                f.length = future.length;
                f.summary = future.summary;
                item->futures.push_back(f);
                item->minShift = std::min(item->minShift, f.shift);
                item->maxShift = std::max(item->maxShift, f.shift);
                item->reach = std::max(item->reach, f.length.roughSeconds(item->allDay));
            }
            std::sort(item->futures.begin(), item->futures.end(),
                      [](const Future &a, const Future &b) { return a.from < b.from; });
        }
        // A date leaves out the occurrences of that day, a time the occurrence at that time.
        for (const Stamp &s : exclusions) {
            if (s.date || item->allDay)
                item->excludedDays.push_back(dateOf(s.wall).toJulianDay());
            else
                item->excludedWalls.push_back(wallOn(s, item->start.clock));
        }
        std::sort(item->excludedDays.begin(), item->excludedDays.end());
        std::sort(item->excludedWalls.begin(), item->excludedWalls.end());
        data_.items.push_back(std::move(*item));
    }
}

bool contains(const std::vector<qint64> &sorted, qint64 value)
{
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

// The events of one month in one zone, gathered occurrence by occurrence.
class Month
{
public:
    Month(const CalendarData &data, int year, int month, const QTimeZone &zone)
        : first_(year, month, 1)
        , zone_(zone)
        , clocks_(data.fileZones, data.namedZones, zone)
        , days_(std::size_t(first_.daysInMonth()))
    {
        // Wall times are compared before their clocks are read; no zone is more than a day
        // from UTC, so two days either side keeps every occurrence that can touch the month.
        from_ = wallOf(first_) - 2 * Day;
        to_ = wallOf(first_.addDays(qint64(days_.size()))) + 2 * Day;
        for (qsizetype i = 0; i <= qsizetype(days_.size()); ++i)
            dayStarts_.append(first_.addDays(i).startOfDay(zone_).toSecsSinceEpoch());
    }

    void add(const Item &item)
    {
        if (item.last + item.maxShift + item.reach < from_ || item.first + item.minShift >= to_)
            return;
        if (item.recurring)
            expand(item);
        else
            place(item, item.start.wall, item.start.clock, item.length, item.summary);
    }

    bool cutShort() const { return cutShort_; }

    QList<QList<Event>> take()
    {
        // By start, all-day events first among equals; the keys are plain numbers, as comparing
        // date-times in a zone costs more than the rest of the month.
        QList<QList<Event>> days(qsizetype(days_.size()));
        for (std::size_t d = 0; d < days_.size(); ++d) {
            std::vector<Placed> &day = days_[d];
            std::stable_sort(day.begin(), day.end(), [](const Placed &a, const Placed &b) {
                if (a.start != b.start)
                    return a.start < b.start;
                return a.event.allDay && !b.event.allDay;
            });
            days[qsizetype(d)].reserve(qsizetype(day.size()));
            for (Placed &p : day)
                days[qsizetype(d)].append(std::move(p.event));
        }
        return days;
    }

private:
    void expand(const Item &item)
    {
        // The occurrences whose wall time (before a THISANDFUTURE shift) can reach the month.
        const qint64 from = from_ - item.reach - item.maxShift;
        const qint64 to = to_ - item.minShift;
        walls_.clear();
        // DTSTART is always the first occurrence, whether or not the rule yields it.
        if (item.start.wall >= from && item.start.wall < to)
            walls_.push_back(item.start.wall);
        int budget = SeriesSteps;
        for (const Rule &rule : item.rules) {
            if (!occurrencesIn(rule, from, to, budget, walls_))
                cutShort_ = true;
        }
        excludedByRule_.clear();
        int exBudget = SeriesSteps;
        for (const Rule &rule : item.exrules) {
            if (!occurrencesIn(rule, from, to, exBudget, excludedByRule_))
                cutShort_ = true;
        }
        std::sort(excludedByRule_.begin(), excludedByRule_.end());
        std::sort(walls_.begin(), walls_.end());
        walls_.erase(std::unique(walls_.begin(), walls_.end()), walls_.end());
        for (const qint64 wall : walls_)
            occurrence(item, wall, item.length);
        // RDATEs, each with its own length for a period; one given twice or also by the rule
        // counts once.
        auto date = std::lower_bound(item.dates.begin(), item.dates.end(), from,
                                     [](const auto &d, qint64 w) { return d.first < w; });
        for (; date != item.dates.end() && date->first < to; ++date) {
            if (!contains(walls_, date->first)
                && (date == item.dates.begin() || std::prev(date)->first != date->first))
                occurrence(item, date->first, date->second);
        }
    }

    void occurrence(const Item &item, qint64 wall, const Length &length)
    {
        if ((!item.excludedDays.empty() && contains(item.excludedDays, dateOf(wall).toJulianDay()))
            || (!item.allDay && contains(item.excludedWalls, wall))
            || contains(excludedByRule_, wall))
            return;
        // The last THISANDFUTURE override at or before this occurrence applies.
        const auto future = std::upper_bound(item.futures.begin(), item.futures.end(), wall,
                                             [](qint64 w, const Future &f) { return w < f.from; });
        if (future != item.futures.begin()) {
            const Future &f = *std::prev(future);
            place(item, wall + f.shift, item.start.clock, f.length, f.summary);
        } else {
            place(item, wall, item.start.clock, length, item.summary);
        }
    }

    // Marks the days of the month the occurrence touches: any part of it falls on the day, an
    // end at 00:00 belongs to the day before, an instant to the day it lies on.
    void place(const Item &item, qint64 wall, const Clock &clock, const Length &length,
               const QString &summary)
    {
        const qsizetype n = qsizetype(days_.size());
        qsizetype a = 0, b = -1; // the days touched, as indexes
        qint64 from = 0, to = 0;
        if (item.allDay) {
            const QDate firstDay = dateOf(wall);
            a = std::max<qint64>(0, first_.daysTo(firstDay));
            b = std::min<qint64>(n - 1, first_.daysTo(firstDay) + length.days - 1);
        } else {
            if (wall >= to_ || wall + length.roughSeconds(false) < from_)
                return;
            // Against the moments the month's days begin: day i is touched when the occurrence
            // starts before day i + 1 begins and ends after day i begins, or is an instant from
            // its beginning on.
            from = clocks_.momentOf(wall, clock);
            to = std::max(from,
                          (length.nominal ? clocks_.momentOf(wall + length.nominal, clock) : from)
                              + length.exact);
            const auto begins = dayStarts_.cbegin();
            const qsizetype startDay // -1 before the month, n after it
                = std::upper_bound(begins, dayStarts_.cend(), from) - begins - 1;
            a = std::max<qsizetype>(0, startDay);
            b = to > from ? std::lower_bound(begins, dayStarts_.cend(), to) - begins - 1 : startDay;
            b = std::min(b, n - 1);
        }
        if (a > b)
            return;
        Placed placed;
        Event &event = placed.event;
        event.summary = summary;
        event.allDay = item.allDay;
        if (item.allDay) {
            const QDate firstDay = dateOf(wall);
            event.start = firstDay.startOfDay(zone_);
            event.end = firstDay.addDays(length.days).startOfDay(zone_);
            placed.start = event.start.toSecsSinceEpoch();
        } else {
            event.start = dateTimeOf(from);
            event.end = dateTimeOf(to);
            placed.start = from;
        }
        for (qsizetype i = a; i <= b; ++i)
            days_[std::size_t(i)].push_back(placed);
    }

    // A moment in the asked zone. Making one takes longer than all the rest of placing an
    // occurrence, and a month's occurrences share few start and end times, so each is made once.
    QDateTime dateTimeOf(qint64 moment)
    {
        auto it = dateTimes_.find(moment);
        if (it == dateTimes_.end())
            it = dateTimes_.insert(moment, QDateTime::fromSecsSinceEpoch(moment, zone_));
        return *it;
    }

    QDate first_;
    QTimeZone zone_;
    QHash<qint64, QDateTime> dateTimes_;
    ClockReader clocks_;
    struct Placed
    {
        qint64 start = 0; // the moment the event starts
        Event event;
    };
    std::vector<std::vector<Placed>> days_;
    QList<qint64> dayStarts_; // the moment each day of the month begins, and the day after
    qint64 from_ = 0, to_ = 0;
    std::vector<qint64> walls_, excludedByRule_;
    bool cutShort_ = false;
};

Calendar refusal(const QString &error)
{
    Calendar c;
    c.error = error;
    return c;
}

} // namespace

Calendar parseCalendar(const QByteArray &ics)
{
    prepareLibical();
    const QByteArray whole = ics.trimmed();
    if (whole.isEmpty())
        return refusal(QStringLiteral("予定表の中身が空です"));
    const QByteArray text = preparedText(whole);
    // constData() ends in a NUL; a NUL inside the text ends what libical reads.
    ComponentPtr root(icalparser_parse_string(text.constData()));
    std::vector<icalcomponent *> calendars;
    if (root) {
        if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
            calendars.push_back(root.get());
        } else if (icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
            for (icalcomponent *c
                 = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
                 c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
                calendars.push_back(c);
        }
    }
    if (calendars.empty()) {
        // An address that gives a web page (a sign-in page, a calendar's page for people)
        // instead of the calendar file is the common mistake; say so.
        if (whole.startsWith('<'))
            return refusal(QStringLiteral("iCalendar 形式ではありません (ウェブページです)"));
        return refusal(QStringLiteral("iCalendar 形式ではありません"));
    }
    auto data = std::make_shared<CalendarData>();
    Calendar calendar;
    for (icalcomponent *c : calendars)
        Reader(c, *data).read(calendar.name, calendar.cutShort);
    calendar.ok = true;
    calendar.data = std::move(data);
    return calendar;
}

QList<QList<Event>> eventsOfMonth(const Calendar &calendar, int year, int month,
                                  const QTimeZone &zone, bool *cutShort)
{
    if (cutShort)
        *cutShort = false;
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return {};
    static const CalendarData empty;
    const CalendarData &data = calendar.ok && calendar.data ? *calendar.data : empty;
    Month days(data, year, month, zone.isValid() ? zone : QTimeZone(QTimeZone::utc()));
    for (const Item &item : data.items)
        days.add(item);
    if (cutShort)
        *cutShort = days.cutShort();
    return days.take();
}

} // namespace events
