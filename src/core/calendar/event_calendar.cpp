#include "core/calendar/event_calendar.h"

#include <QHash>
#include <QSet>

#include <libical/ical.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

// libical parses the text, holds the time zones written in it and expands recurrence rules. What
// is written here is what it leaves to its callers: which occurrence an override or an exclusion
// names, time zones named without a VTIMEZONE (through Qt), the days an occurrence touches in the
// asked zone, and limits on the work hostile rules and zones could cause.
//
// Calls come from one worker thread at a time. libical keeps its parser's and iterators' state in
// the objects it returns and its error number per thread, and its one global setting is made once
// below; but the zones a calendar holds fill their caches of changes as they are read, so one
// calendar is never read by two threads at once.
//
// Times are handled as "wall" seconds: the clock reading as written (seconds from 1970-01-01
// 00:00 of whatever clock the value is in), turned into a moment only once its clock is known.

namespace events {

namespace {

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree
{
    void operator()(icalrecur_iterator *i) const { icalrecur_iterator_free(i); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// A rule walked occurrence by occurrence (one with COUNT, or more often than daily, which
// libical cannot start late) stops after this many; one month's asking stops expanding after the
// second number in all, an occurrence placed on the month counting as PlaceSteps (it costs about
// that many steps of a rule). A real calendar stays far below both: a hostile one costs a second
// or two, not minutes.
constexpr int RuleSteps = 50'000;
constexpr qint64 MonthSteps = 1'000'000;
constexpr qint64 PlaceSteps = 10;
// A day holds at most this many events: more can only come of a hostile file (a rule whose
// occurrences last years, every one of them on every day), and no one reads such a list.
constexpr qsizetype DayEvents = 1'000;

constexpr qint64 Day = 86'400;
constexpr qint64 UnixEpochJulianDay = 2'440'588;

// How the clock readings of one value become moments.
struct Clock
{
    enum Kind { Floating, Utc, FileZone, NamedZone } kind = Floating;
    icaltimezone *fileZone = nullptr; // a VTIMEZONE of the calendar, owned by its component
    QTimeZone named;

    bool operator==(const Clock &o) const
    {
        return kind == o.kind && fileZone == o.fileZone && (kind != NamedZone || named == o.named);
    }
};

// A date or date-time as written.
struct Stamp
{
    qint64 wall = 0;
    bool date = false;
    Clock clock;
};

qint64 wallOf(QDate d, int secs = 0)
{
    return (d.toJulianDay() - UnixEpochJulianDay) * Day + secs;
}

QDate dateOf(qint64 wall)
{
    const qint64 days = wall >= 0 ? wall / Day : -((-wall + Day - 1) / Day);
    return QDate::fromJulianDay(days + UnixEpochJulianDay);
}

QTime timeOf(qint64 wall)
{
    const qint64 secs = wall - (wall >= 0 ? wall / Day : -((-wall + Day - 1) / Day)) * Day;
    return QTime::fromMSecsSinceStartOfDay(int(secs * 1000));
}

// The wall time of a libical value, nothing for a date that does not exist or lies outside the
// years 1..9999 (libical keeps "20250230" as written).
std::optional<qint64> wallOf(const icaltimetype &t)
{
    if (icaltime_is_null_time(t) || t.year < 1 || t.year > 9999)
        return std::nullopt;
    const QDate d(t.year, t.month, t.day);
    if (!d.isValid())
        return std::nullopt;
    if (t.is_date)
        return wallOf(d);
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return wallOf(d, t.hour * 3600 + t.minute * 60 + std::min(t.second, 59));
}

icaltimetype icalOf(qint64 wall, bool date)
{
    icaltimetype t = icaltime_null_time();
    const QDate d = dateOf(wall);
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = date ? 1 : 0;
    if (!date) {
        const QTime time = timeOf(wall);
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    }
    return t;
}

// The moment (seconds since the epoch) of a wall time on a clock; floating times are read in
// floating.
qint64 momentOf(qint64 wall, const Clock &clock, const QTimeZone &floating)
{
    switch (clock.kind) {
    case Clock::Utc:
        return wall;
    case Clock::FileZone:
        return qint64(icaltime_as_timet_with_zone(icalOf(wall, false), clock.fileZone));
    case Clock::NamedZone:
        return QDateTime(dateOf(wall), timeOf(wall), clock.named).toSecsSinceEpoch();
    case Clock::Floating:
        break;
    }
    return QDateTime(dateOf(wall), timeOf(wall), floating).toSecsSinceEpoch();
}

template<std::size_t N> int entries(const short (&list)[N])
{
    int n = 0;
    while (std::size_t(n) < N && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// libical works out a zone's changes year by year from its observances' rules, up to the year
// asked. A rule that is not yearly, or that yields many changes a year, would make that run for
// minutes or exhaust memory, so a VTIMEZONE with one is not used. Real zones change once a year
// per observance, named by a month and a weekday or a week of month days.
bool expandsQuickly(icalcomponent *vtimezone)
{
    int rules = 0;
    for (const icalcomponent_kind kind : {ICAL_XSTANDARD_COMPONENT, ICAL_XDAYLIGHT_COMPONENT}) {
        for (icalcomponent *o = icalcomponent_get_first_component(vtimezone, kind); o;
             o = icalcomponent_get_next_component(vtimezone, kind)) {
            for (icalproperty *p = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY); p;
                 p = icalcomponent_get_next_property(o, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype r = icalproperty_get_rrule(p);
                if (++rules > 8 || r.freq != ICAL_YEARLY_RECURRENCE || entries(r.by_second) > 0
                    || entries(r.by_minute) > 0 || entries(r.by_hour) > 0
                    || entries(r.by_week_no) > 0 || entries(r.by_year_day) > 1
                    || entries(r.by_month) > 1 || entries(r.by_day) > 1
                    || entries(r.by_month_day) > 7)
                    return false;
            }
        }
    }
    return true;
}

// An IANA zone by its name, also when written with a prefix ("/mozilla.org/20050126_1/Asia/
// Tokyo") or as a Windows zone name ("Tokyo Standard Time").
QTimeZone namedZone(const QByteArray &tzid)
{
    if (QTimeZone zone(tzid); zone.isValid())
        return zone;
    if (const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid); !iana.isEmpty())
        return QTimeZone(iana);
    for (qsizetype slash = tzid.indexOf('/'); slash >= 0; slash = tzid.indexOf('/', slash + 1)) {
        if (QTimeZone zone(tzid.mid(slash + 1)); zone.isValid())
            return zone;
    }
    return {};
}

// The clocks of one VCALENDAR's TZIDs, each worked out once.
class Clocks
{
public:
    explicit Clocks(icalcomponent *vcalendar)
        : vcalendar_(vcalendar)
    { }

    Clock of(const char *tzid)
    {
        const QByteArray id(tzid);
        if (const auto it = known_.constFind(id); it != known_.cend())
            return *it;
        Clock clock;
        if (icaltimezone *z = icalcomponent_get_timezone(vcalendar_, tzid);
            z && expandsQuickly(icaltimezone_get_component(z))) {
            clock.kind = Clock::FileZone;
            clock.fileZone = z;
        } else if (QTimeZone zone = namedZone(id); zone.isValid()) {
            clock.kind = Clock::NamedZone;
            clock.named = zone;
        } // else an unknown zone: its times are taken as floating
        known_.insert(id, clock);
        return clock;
    }

private:
    icalcomponent *vcalendar_;
    QHash<QByteArray, Clock> known_;
};

// A value of p read as t: its wall time and clock (Z for UTC, else its TZID, else floating).
std::optional<Stamp> stampOf(icalproperty *p, const icaltimetype &t, Clocks &clocks)
{
    const std::optional<qint64> wall = wallOf(t);
    if (!wall)
        return std::nullopt;
    Stamp s {*wall, t.is_date != 0, {}};
    if (s.date)
        return s;
    if (icaltime_is_utc(t)) {
        s.clock.kind = Clock::Utc;
    } else if (icalparameter *tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        if (const char *tzid = icalparameter_get_tzid(tz); tzid && *tzid)
            s.clock = clocks.of(tzid);
    }
    return s;
}

// How long each occurrence lasts: all-day ones a number of days, others a wall-clock part
// (kept across changes of summer time, as a meeting at ten stays at ten) and an exact part.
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

// One event as read: a single one, an override standing for one occurrence, or a recurring
// series with what it leaves out.
struct Item
{
    QString summary;
    icalcomponent *vevent = nullptr; // for its RRULEs and RDATEs, read when expanded
    Stamp start;
    bool allDay = false;
    Length length;
    bool recurring = false;
    std::vector<Stamp> exclusions;
    Clocks *clocks = nullptr;
};

} // namespace

struct CalendarData
{
    ComponentPtr root;
    std::vector<std::unique_ptr<Clocks>> clocks;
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

std::optional<Item> itemOf(icalcomponent *vevent, Clocks &clocks)
{
    icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return std::nullopt;
    const std::optional<Stamp> start = stampOf(dtstart, icalproperty_get_dtstart(dtstart), clocks);
    if (!start)
        return std::nullopt;
    Item item;
    item.vevent = vevent;
    item.start = *start;
    item.allDay = start->date;
    item.clocks = &clocks;
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_SUMMARY_PROPERTY)) {
        if (const char *s = icalproperty_get_summary(p))
            item.summary = QString::fromUtf8(s);
    }
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY)) {
        if (const std::optional<Stamp> end = stampOf(p, icalproperty_get_dtend(p), clocks)) {
            if (item.allDay) {
                // An end of 00:00 is the start of the day after the last; a later time ends
                // within that day.
                const qint64 days = dateOf(start->wall).daysTo(dateOf(end->wall))
                    + (timeOf(end->wall).msecsSinceStartOfDay() > 0 ? 1 : 0);
                item.length.days = std::max<qint64>(1, days);
            } else if (end->date || end->clock == start->clock) {
                item.length.nominal = std::max<qint64>(0, end->wall - start->wall);
            } else {
                // A flight from one zone to another: its length is exact. Floating ends against
                // zoned starts do not occur in well-formed files; reading them in UTC is enough.
                item.length.exact
                    = std::max<qint64>(0,
                                       momentOf(end->wall, end->clock, QTimeZone::utc())
                                           - momentOf(start->wall, start->clock, QTimeZone::utc()));
            }
        }
    } else if (icalproperty *d = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY)) {
        item.length = lengthOfDuration(icalproperty_get_duration(d), item.allDay);
    }
    item.recurring = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY);
    return item;
}

void readCalendar(icalcomponent *vcalendar, CalendarData &data, QString &name)
{
    auto &clocks = *data.clocks.emplace_back(std::make_unique<Clocks>(vcalendar));
    if (name.isEmpty()) {
        for (icalproperty *p = icalcomponent_get_first_property(vcalendar, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(vcalendar, ICAL_X_PROPERTY)) {
            const char *xname = icalproperty_get_x_name(p);
            if (xname && qstricmp(xname, "X-WR-CALNAME") == 0 && icalproperty_get_x(p)) {
                name = QString::fromUtf8(icalproperty_get_x(p)).trimmed();
                break;
            }
        }
    }

    // Overrides first: each takes its occurrence from its series (by UID), and stands on its own
    // unless cancelled. A cancelled series takes its overrides with it.
    QHash<QByteArray, std::vector<Stamp>> overridden;
    QSet<QByteArray> cancelledSeries;
    std::vector<std::pair<QByteArray, Item>> overrides;
    for (icalcomponent *e = icalcomponent_get_first_component(vcalendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(vcalendar, ICAL_VEVENT_COMPONENT)) {
        const char *uidText = icalcomponent_get_uid(e);
        const QByteArray uid(uidText ? uidText : "");
        const bool cancelled = icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED;
        icalproperty *rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        if (!rid) {
            if (cancelled && !uid.isEmpty())
                cancelledSeries.insert(uid);
            continue;
        }
        if (const std::optional<Stamp> s = stampOf(rid, icalproperty_get_recurrenceid(rid), clocks);
            s && !uid.isEmpty())
            overridden[uid].push_back(*s);
        if (cancelled)
            continue;
        if (std::optional<Item> item = itemOf(e, clocks)) {
            item->recurring = false; // it stands for the one occurrence it names
            overrides.emplace_back(uid, std::move(*item));
        }
    }
    for (auto &[uid, item] : overrides) {
        if (!cancelledSeries.contains(uid))
            data.items.push_back(std::move(item));
    }

    for (icalcomponent *e = icalcomponent_get_first_component(vcalendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(vcalendar, ICAL_VEVENT_COMPONENT)) {
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)
            || icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
            continue;
        std::optional<Item> item = itemOf(e, clocks);
        if (!item)
            continue;
        if (item->recurring) {
            for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
                if (const std::optional<Stamp> s = stampOf(p, icalproperty_get_exdate(p), clocks))
                    item->exclusions.push_back(*s);
            }
            const char *uidText = icalcomponent_get_uid(e);
            if (const auto it = overridden.constFind(QByteArray(uidText ? uidText : ""));
                it != overridden.cend())
                item->exclusions.insert(item->exclusions.end(), it->begin(), it->end());
        }
        data.items.push_back(std::move(*item));
    }
}

// The events of one month in one zone, gathered occurrence by occurrence.
class Month
{
public:
    Month(int year, int month, const QTimeZone &zone)
        : first_(year, month, 1)
        , last_(year, month, first_.daysInMonth())
        , zone_(zone)
        , days_(first_.daysInMonth())
    {
        // Wall times are compared before their clocks are read; no zone is more than a day
        // from UTC, so two days either side keeps every occurrence that can touch the month.
        from_ = wallOf(first_) - 2 * Day;
        to_ = wallOf(last_.addDays(1)) + 2 * Day;
        for (qsizetype i = 0; i <= days_.size(); ++i)
            dayStarts_.append(first_.addDays(i).startOfDay(zone_).toSecsSinceEpoch());
    }

    void add(const Item &item)
    {
        if (item.recurring)
            expand(item);
        else
            consider(item, item.start.wall, item.start.clock, item.length);
    }

    QList<QList<Event>> take()
    {
        for (QList<Event> &day : days_) {
            std::stable_sort(day.begin(), day.end(), [](const Event &a, const Event &b) {
                if (a.start != b.start)
                    return a.start < b.start;
                return a.allDay && !b.allDay;
            });
        }
        return std::move(days_);
    }

private:
    bool near(qint64 wall, const Item &item, const Length &length) const
    {
        return wall < to_ && wall + length.roughSeconds(item.allDay) >= from_;
    }

    void expand(const Item &item)
    {
        seen_.clear();
        excluded_.reset();
        const qint64 start = item.start.wall;
        // DTSTART is always the first occurrence, whether or not the rule yields it.
        occurrence(item, start, item.start.clock, item.length);
        for (icalproperty *p = icalcomponent_get_first_property(item.vevent, ICAL_RRULE_PROPERTY);
             p && steps_ < MonthSteps;
             p = icalcomponent_get_next_property(item.vevent, ICAL_RRULE_PROPERTY))
            walk(item, icalproperty_get_rrule(p));
        for (icalproperty *p = icalcomponent_get_first_property(item.vevent, ICAL_RDATE_PROPERTY);
             p; p = icalcomponent_get_next_property(item.vevent, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(rdate.time)) {
                if (const std::optional<Stamp> s = stampOf(p, rdate.time, *item.clocks))
                    occurrence(item, s->wall, s->clock, item.length);
                continue;
            }
            // A period: its own start and length.
            const std::optional<Stamp> s = stampOf(p, rdate.period.start, *item.clocks);
            if (!s)
                continue;
            Length length;
            if (!icaltime_is_null_time(rdate.period.end)) {
                if (const std::optional<qint64> end = wallOf(rdate.period.end))
                    length.nominal = std::max<qint64>(0, *end - s->wall);
            } else {
                length = lengthOfDuration(rdate.period.duration, item.allDay);
            }
            if (item.allDay)
                length.days = std::max<qint64>(1, (length.nominal + length.exact + Day - 1) / Day);
            occurrence(item, s->wall, s->clock, length);
        }
    }

    void walk(const Item &item, const icalrecurrencetype &rule)
    {
        const qint64 start = item.start.wall;
        const icaltimetype dtstart = icalOf(start, item.allDay);
        // The rule is walked on the start's wall clock, with which libical compares UNTIL as
        // written; an UNTIL in UTC (as it must be for a zoned start) is put on that clock.
        icalrecurrencetype local = rule;
        if (!item.allDay && !icaltime_is_null_time(rule.until) && !rule.until.is_date
            && icaltime_is_utc(rule.until)) {
            if (const std::optional<qint64> until = wallOf(rule.until)) {
                local.until = icalOf(wallOn(*until, item.start.clock), false);
            }
        }
        // A series that begins after the month or has ended before it needs no iterator
        // (libical's take some making); a calendar kept for years is mostly such series.
        const qint64 reach = item.length.roughSeconds(item.allDay);
        if (start >= to_)
            return;
        if (const std::optional<qint64> until = wallOf(local.until);
            until && *until + Day + reach < from_)
            return;
        IteratorPtr it(icalrecur_iterator_new(local, dtstart));
        if (!it)
            return; // a rule libical refuses (e.g. the 30th of February): DTSTART alone
        // Rules of a day or coarser without COUNT start just before the month instead of at
        // DTSTART: a daily rule from 1990 is not walked day by day. libical cannot start a
        // rule with COUNT late (the count runs from DTSTART), nor an hourly or finer one
        // (the start loses the rule's step), so those are walked from DTSTART, cut short.
        const qint64 jump = from_ - reach - Day;
        if (rule.count == 0 && rule.freq >= ICAL_DAILY_RECURRENCE
            && rule.freq <= ICAL_YEARLY_RECURRENCE && jump > start)
            icalrecur_iterator_set_start(it.get(), icalOf(jump, item.allDay));
        for (int n = 0; n < RuleSteps && steps_ < MonthSteps; ++n, ++steps_) {
            const icaltimetype next = icalrecur_iterator_next(it.get());
            const std::optional<qint64> wall = wallOf(next);
            if (!wall || *wall >= to_)
                break;
            occurrence(item, *wall, item.start.clock, item.length);
        }
    }

    // One occurrence of a recurring item, unless excluded or given twice (DTSTART also yielded
    // by the rule or written again as an RDATE).
    void occurrence(const Item &item, qint64 wall, const Clock &clock, const Length &length)
    {
        if (!near(wall, item, length) || seen_.contains(wall) || steps_ >= MonthSteps)
            return;
        seen_.insert(wall);
        if (!excluded_)
            excluded_ = exclusionsOf(item);
        if (excluded_->days.contains(dateOf(wall).toJulianDay())
            || (!item.allDay && excluded_->moments.contains(moment(wall, clock))))
            return;
        place(item, wall, clock, length);
    }

    // What an item's exclusions (EXDATEs, and the RECURRENCE-IDs of its overrides) leave out: a
    // date the occurrences of that day, a time the occurrence at that moment. Worked out once
    // an item has an occurrence near the month, so that thousands of them cost no more than
    // thousands of occurrences.
    struct Excluded
    {
        QSet<qint64> days; // Julian days
        QSet<qint64> moments;
    };

    Excluded exclusionsOf(const Item &item) const
    {
        Excluded excluded;
        for (const Stamp &e : item.exclusions) {
            if (e.date || item.allDay)
                excluded.days.insert(dateOf(e.wall).toJulianDay());
            else
                excluded.moments.insert(moment(e.wall, e.clock));
        }
        return excluded;
    }

    // The moment of a wall time, its clock read only within the month's window; beyond it the
    // offset at the window's edge is kept. An event of years needs only its days in this month,
    // and libical would otherwise work out a file zone's changes up to the year it ends in.
    qint64 moment(qint64 wall, const Clock &clock) const
    {
        if (wall > to_)
            return momentOf(to_, clock, zone_) + (wall - to_);
        if (wall < from_)
            return momentOf(from_, clock, zone_) - (from_ - wall);
        return momentOf(wall, clock, zone_);
    }

    // The reading of a clock at a moment (seconds since the epoch).
    qint64 wallOn(qint64 moment, const Clock &clock) const
    {
        switch (clock.kind) {
        case Clock::Utc:
            return moment;
        case Clock::FileZone: {
            icaltimetype t = icalOf(moment, false);
            t.zone = icaltimezone_get_utc_timezone();
            icaltimezone_convert_time(&t, icaltimezone_get_utc_timezone(), clock.fileZone);
            return wallOf(t).value_or(moment);
        }
        case Clock::NamedZone:
        case Clock::Floating:
            break;
        }
        const QDateTime at = QDateTime::fromSecsSinceEpoch(
            moment, clock.kind == Clock::NamedZone ? clock.named : zone_);
        return wallOf(at.date(), at.time().msecsSinceStartOfDay() / 1000);
    }

    void consider(const Item &item, qint64 wall, const Clock &clock, const Length &length)
    {
        if (near(wall, item, length))
            place(item, wall, clock, length);
    }

    // Marks the days of the month the occurrence touches: any part of it falls on the day, an
    // end at 00:00 belongs to the day before, an instant to the day it lies on.
    void place(const Item &item, qint64 wall, const Clock &clock, const Length &length)
    {
        steps_ += PlaceSteps;
        const qsizetype n = days_.size();
        qsizetype a = 0, b = -1; // the days touched, as indexes
        qint64 from = 0, to = 0;
        if (item.allDay) {
            const QDate firstDay = dateOf(wall);
            a = std::max<qint64>(0, first_.daysTo(firstDay));
            b = std::min<qint64>(n - 1, first_.daysTo(firstDay) + length.days - 1);
        } else {
            // Against the moments the month's days begin: day i is touched when the occurrence
            // starts before day i + 1 begins and ends after day i begins, or is an instant from
            // its beginning on.
            from = moment(wall, clock);
            to = std::max(from, moment(wall + length.nominal, clock) + length.exact);
            const auto begins = dayStarts_.cbegin();
            const qsizetype startDay // -1 before the month, n after it
                = std::upper_bound(begins, dayStarts_.cend(), from) - begins - 1;
            a = std::max<qsizetype>(0, startDay);
            b = to > from ? std::lower_bound(begins, dayStarts_.cend(), to) - begins - 1 : startDay;
            b = std::min(b, n - 1);
        }
        if (a > b)
            return;
        Event event;
        event.summary = item.summary;
        event.allDay = item.allDay;
        if (item.allDay) {
            const QDate firstDay = dateOf(wall);
            event.start = firstDay.startOfDay(zone_);
            event.end = firstDay.addDays(length.days).startOfDay(zone_);
        } else {
            event.start = QDateTime::fromSecsSinceEpoch(from, zone_);
            event.end = QDateTime::fromSecsSinceEpoch(to, zone_);
        }
        for (qsizetype i = a; i <= b; ++i) {
            if (days_[i].size() < DayEvents)
                days_[i].append(event);
        }
    }

    QDate first_, last_;
    QTimeZone zone_;
    QList<QList<Event>> days_;
    QList<qint64> dayStarts_; // the moment each day of the month begins, and the day after
    qint64 from_ = 0, to_ = 0;
    qint64 steps_ = 0;
    QSet<qint64> seen_;
    std::optional<Excluded> excluded_;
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
    const QByteArray text = ics.trimmed();
    if (text.isEmpty())
        return refusal(QStringLiteral("予定表の中身が空です"));
    auto data = std::make_shared<CalendarData>();
    // constData() ends in a NUL; a NUL inside the text ends what libical reads.
    data->root.reset(icalparser_parse_string(text.constData()));
    std::vector<icalcomponent *> calendars;
    if (icalcomponent *root = data->root.get()) {
        if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
            calendars.push_back(root);
        } else if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT) {
            for (icalcomponent *c
                 = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
                 c; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
                calendars.push_back(c);
        }
    }
    if (calendars.empty()) {
        // An address that gives a web page (a sign-in page, a calendar's page for people)
        // instead of the calendar file is the common mistake; say so.
        if (text.startsWith('<'))
            return refusal(QStringLiteral("iCalendar 形式ではありません (ウェブページです)"));
        return refusal(QStringLiteral("iCalendar 形式ではありません"));
    }
    Calendar calendar;
    for (icalcomponent *c : calendars)
        readCalendar(c, *data, calendar.name);
    calendar.ok = true;
    calendar.data = std::move(data);
    return calendar;
}

QList<QList<Event>> eventsOfMonth(const Calendar &calendar, int year, int month,
                                  const QTimeZone &zone)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return {};
    Month days(year, month, zone.isValid() ? zone : QTimeZone(QTimeZone::utc()));
    if (calendar.ok && calendar.data) {
        for (const Item &item : calendar.data->items)
            days.add(item);
    }
    return days.take();
}

} // namespace events
