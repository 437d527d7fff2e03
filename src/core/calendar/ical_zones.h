// The clocks of a calendar's times: its VTIMEZONEs copied into rules of ours, zones named without
// one found through Qt, and tables of their changes to turn wall times into moments.
#pragma once

#include "core/calendar/ical_rules.h"

#include <QByteArray>
#include <QTimeZone>

#include <libical/ical.h>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace events::ical {

// One change of a zone's offset: at moment (seconds since the epoch) from before to after.
struct ZoneChange
{
    qint64 moment = 0;
    int before = 0;
    int after = 0;
};

// A VTIMEZONE as read: its observances, each a first onset, offsets and rules. It holds no
// libical object, and working out its changes changes nothing in it.
class FileZone
{
public:
    // The zone of a VTIMEZONE, nothing if it has no observance or its rules cost more to walk
    // than SeriesSteps (a rule that changes the clock every minute, a COUNT of millions).
    static std::optional<FileZone> read(icalcomponent *vtimezone);

    // The changes from the start of year - 1 to the end of year + 1, and the last one of each
    // observance before that, by moment. Each observance's rules take at most a bounded number
    // of steps, so a zone costs the same whatever year its rules begin in; cut tells that a rule
    // was stopped short.
    std::vector<ZoneChange> changesAround(int year, bool *cut = nullptr) const;

private:
    struct Observance
    {
        qint64 start = 0; // wall, on the clock before it
        int from = 0, to = 0;
        std::vector<Rule> rules;
        std::vector<qint64> dates; // RDATEs, walls
    };
    std::vector<Observance> observances_;
};

// How the readings of one value become moments.
struct Clock
{
    enum Kind { Floating, Utc, File, Named } kind = Floating;
    int zone = -1; // index into the calendar's file zones or named zones

    bool operator==(const Clock &) const = default;
};

// The zone Qt knows by a TZID that no VTIMEZONE defines: an IANA name, a Windows name, an IANA
// name after a prefix ("/mozilla.org/20050126_1/Asia/Tokyo"), in that order; none otherwise
// (the time is then floating). Qt takes any word for a zone at offset 0, so only names that are
// really among its zones count.
std::optional<QTimeZone> namedZone(const QByteArray &tzid);

// Turns wall times into moments and back for the clocks of one calendar, floating times taken
// in floating. It keeps tables of changes per zone and year as it is used: one reader belongs to
// one parse or one month asked, and the zones it reads from are only read.
class ClockReader
{
public:
    ClockReader(const std::vector<FileZone> &fileZones, const std::vector<QTimeZone> &namedZones,
                const QTimeZone &floating);

    qint64 momentOf(qint64 wall, const Clock &clock);
    qint64 wallOf(qint64 moment, const Clock &clock);

private:
    struct Table
    {
        std::vector<qint64> moments; // of the changes
        std::vector<int> offsets; // after each change
        std::vector<std::pair<qint64, int>> walls; // from which wall time an offset holds
        int initial = 0; // before the first change
    };
    const Table &table(const Clock &clock, int year);

    const std::vector<FileZone> &fileZones_;
    const std::vector<QTimeZone> &namedZones_;
    QTimeZone floating_;
    std::map<std::tuple<int, int, int>, Table> tables_; // by kind, zone, year
    std::tuple<int, int, int> lastKey_;
    const Table *last_ = nullptr; // the table used last: most occurrences use the same
};

} // namespace events::ical
