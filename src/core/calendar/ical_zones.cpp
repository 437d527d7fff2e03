#include "core/calendar/ical_zones.h"

#include "core/calendar/ical_time.h"

#include <QDateTime>

#include <algorithm>

namespace events::ical {

namespace {

// RDATEs an observance may list: real zones list a few dozen at most.
constexpr std::size_t ObservanceDates = 1'000;

int offsetOf(icalcomponent *observance, icalproperty_kind kind, bool &ok)
{
    icalproperty *p = icalcomponent_get_first_property(observance, kind);
    if (!p) {
        ok = false;
        return 0;
    }
    const int offset = kind == ICAL_TZOFFSETFROM_PROPERTY ? icalproperty_get_tzoffsetfrom(p)
                                                          : icalproperty_get_tzoffsetto(p);
    // No zone is a day from UTC; a larger offset is rubbish.
    if (offset <= -Day || offset >= Day)
        ok = false;
    return offset;
}

} // namespace

std::optional<FileZone> FileZone::read(icalcomponent *vtimezone)
{
    FileZone zone;
    for (const icalcomponent_kind kind : {ICAL_XSTANDARD_COMPONENT, ICAL_XDAYLIGHT_COMPONENT}) {
        for (icalcomponent *o = icalcomponent_get_first_component(vtimezone, kind); o;
             o = icalcomponent_get_next_component(vtimezone, kind)) {
            icalproperty *dtstart = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
            if (!dtstart)
                continue;
            const std::optional<qint64> start = ical::wallOf(icalproperty_get_dtstart(dtstart));
            bool ok = true;
            Observance observance;
            observance.from = offsetOf(o, ICAL_TZOFFSETFROM_PROPERTY, ok);
            observance.to = offsetOf(o, ICAL_TZOFFSETTO_PROPERTY, ok);
            if (!start || !ok)
                continue;
            observance.start = *start;
            for (icalproperty *p = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY); p;
                 p = icalcomponent_get_next_property(o, ICAL_RRULE_PROPERTY)) {
                bool cut = false;
                const icalrecurrencetype r = icalproperty_get_rrule(p);
                if (r.freq == ICAL_NO_RECURRENCE)
                    continue;
                std::vector<Rule> rules = rulesOf(r, *start, false, cut);
                if (cut)
                    return std::nullopt;
                observance.rules.insert(observance.rules.end(), rules.begin(), rules.end());
            }
            for (icalproperty *p = icalcomponent_get_first_property(o, ICAL_RDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(o, ICAL_RDATE_PROPERTY)) {
                if (observance.dates.size() == ObservanceDates)
                    return std::nullopt;
                if (const std::optional<qint64> wall = ical::wallOf(icalproperty_get_rdate(p).time))
                    observance.dates.push_back(*wall);
            }
            zone.observances_.push_back(std::move(observance));
        }
    }
    if (zone.observances_.empty())
        return std::nullopt;
    // A zone is refused when working out a year of it costs more than real zones ever do; the
    // years of the observances' own starts are as good a probe as any.
    for (const Observance &o : zone.observances_) {
        bool cut = false;
        zone.changesAround(yearOf(o.start) + 1, &cut);
        if (cut)
            return std::nullopt;
    }
    return zone;
}

std::vector<ZoneChange> FileZone::changesAround(int year, bool *cut) const
{
    const qint64 from = ical::wallOf(QDate(std::max(1, year - 1), 1, 1));
    const qint64 to = ical::wallOf(QDate(std::min(9999, year + 1), 12, 31)) + Day;
    std::vector<ZoneChange> changes;
    for (const Observance &o : observances_) {
        std::vector<qint64> onsets {o.start};
        for (const qint64 d : o.dates)
            onsets.push_back(d);
        // The last onset before the window: a rule's own end if it has one before it; else the
        // rule, yearly as real zones are, has one in the window's first year.
        for (const Rule &rule : o.rules) {
            if (rule.last && *rule.last < from)
                onsets.push_back(*rule.last);
            int budget = SeriesSteps / 10;
            if (!occurrencesIn(rule, from, to, budget, onsets) && cut)
                *cut = true;
        }
        // Of the onsets before the window only the latest counts.
        std::sort(onsets.begin(), onsets.end());
        auto firstIn = std::lower_bound(onsets.begin(), onsets.end(), from);
        if (firstIn - onsets.begin() > 1)
            onsets.erase(onsets.begin(), firstIn - 1);
        onsets.erase(std::unique(onsets.begin(), onsets.end()), onsets.end());
        for (const qint64 wall : onsets)
            changes.push_back({wall - o.from, o.from, o.to});
    }
    std::sort(changes.begin(), changes.end(),
              [](const ZoneChange &a, const ZoneChange &b) { return a.moment < b.moment; });
    return changes;
}

std::optional<QTimeZone> namedZone(const QByteArray &tzid)
{
    if (QTimeZone::isTimeZoneIdAvailable(tzid))
        return QTimeZone(tzid);
    if (const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid);
        !iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana))
        return QTimeZone(iana);
    for (qsizetype slash = tzid.indexOf('/'); slash >= 0; slash = tzid.indexOf('/', slash + 1)) {
        if (const QByteArray rest = tzid.mid(slash + 1); QTimeZone::isTimeZoneIdAvailable(rest))
            return QTimeZone(rest);
    }
    return std::nullopt;
}

namespace {

// The year a wall time or moment lies in, give or take one: a table covers the years either side
// of its own, and this is read for every occurrence.
int nearYear(qint64 seconds)
{
    constexpr qint64 Year = 31'556'952; // the Gregorian calendar's mean year
    const qint64 years = seconds >= 0 ? seconds / Year : -((-seconds + Year - 1) / Year);
    return int(std::clamp<qint64>(1970 + years, 1, 9999));
}

} // namespace

ClockReader::ClockReader(const std::vector<FileZone> &fileZones,
                         const std::vector<QTimeZone> &namedZones, const QTimeZone &floating)
    : fileZones_(fileZones)
    , namedZones_(namedZones)
    , floating_(floating)
{ }

const ClockReader::Table &ClockReader::table(const Clock &clock, int year)
{
    const auto key = std::make_tuple(int(clock.kind), clock.zone, year);
    if (last_ && lastKey_ == key)
        return *last_;
    if (const auto it = tables_.find(key); it != tables_.end()) {
        lastKey_ = key;
        last_ = &it->second;
        return it->second;
    }
    std::vector<ZoneChange> changes;
    int initial = 0;
    if (clock.kind == Clock::File) {
        changes = fileZones_[std::size_t(clock.zone)].changesAround(year);
        initial = changes.empty() ? 0 : changes.front().before;
    } else {
        const QTimeZone &zone
            = clock.kind == Clock::Named ? namedZones_[std::size_t(clock.zone)] : floating_;
        const QDateTime from(QDate(std::max(1, year - 1), 1, 1), QTime(0, 0), QTimeZone::utc());
        const QDateTime to(QDate(std::min(9999, year + 1), 12, 31), QTime(23, 59, 59),
                           QTimeZone::utc());
        initial = zone.offsetFromUtc(from);
        int before = initial;
        if (zone.hasTransitions()) {
            for (const QTimeZone::OffsetData &d : zone.transitions(from, to)) {
                changes.push_back({d.atUtc.toSecsSinceEpoch(), before, d.offsetFromUtc});
                before = d.offsetFromUtc;
            }
        }
    }
    Table t;
    t.initial = initial;
    for (const ZoneChange &c : changes) {
        t.moments.push_back(c.moment);
        t.offsets.push_back(c.after);
        // A wall time skipped by a change forward is read with the offset before it, and one
        // that comes twice after a change back is its first: the offset after a change holds
        // from the later of the two readings of that moment (RFC 5545's reading).
        t.walls.emplace_back(c.moment + std::max(c.before, c.after), c.after);
    }
    std::stable_sort(t.walls.begin(), t.walls.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    lastKey_ = key;
    last_ = &tables_.emplace(key, std::move(t)).first->second;
    return *last_;
}

qint64 ClockReader::momentOf(qint64 wall, const Clock &clock)
{
    if (clock.kind == Clock::Utc)
        return wall;
    const Table &t = table(clock, nearYear(wall));
    const auto it = std::upper_bound(t.walls.begin(), t.walls.end(), wall,
                                     [](qint64 w, const auto &e) { return w < e.first; });
    return wall - (it == t.walls.begin() ? t.initial : std::prev(it)->second);
}

qint64 ClockReader::wallOf(qint64 moment, const Clock &clock)
{
    if (clock.kind == Clock::Utc)
        return moment;
    const Table &t = table(clock, nearYear(moment));
    const auto it = std::upper_bound(t.moments.begin(), t.moments.end(), moment);
    const auto i = it - t.moments.begin();
    return moment + (i == 0 ? t.initial : t.offsets[std::size_t(i - 1)]);
}

} // namespace events::ical
