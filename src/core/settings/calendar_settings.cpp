#include "core/settings/calendar_settings.h"

#include "core/settings/profile_file.h"
#include "core/toolkit/decimal.h"
#include "core/toolkit/file_names.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace settings {

namespace {

// Each range fits its width and holds its defaults, so a value that passes the range check can
// be stored without loss.
constexpr bool isSound(const Setting &s)
{
    if (s.width == Width::Text)
        return s.minimum == 0 && s.maximum == 0;
    const int low = s.width == Width::Int16 ? -32768 : 0;
    const int high = s.width == Width::Int16 ? 32767 : 255;
    if (s.minimum < low || s.maximum > high || s.minimum > s.maximum)
        return false;
    // A missing key reads as a value the profile functions could give: out of range, it means
    // the default (a picture or size of 0).
    if (s.whenMissing < low || s.whenMissing > high)
        return false;
    return std::ranges::all_of(s.defaults.begin(), s.defaults.begin() + std::min(s.count, 12),
                               [&s](int v) { return v >= s.minimum && v <= s.maximum; });
}
static_assert(std::ranges::all_of(Settings, isSound));

// Calls fn with the field a setting stores for month (1..12; settings of the year ignore it).
template<class Record, class Fn> void withField(Record &r, Field field, int month, Fn fn)
{
    auto &m = r.Months[std::size_t(month - 1)];
    switch (field) {
    case Field::Picture:
        return fn(m.Picture);
    case Field::Position:
        return fn(m.Position);
    case Field::Bold:
        return fn(r.Bold);
    case Field::Size:
        return fn(r.Size);
    case Field::WeekdayColor:
        return fn(m.Colors[0]);
    case Field::SaturdayColor:
        return fn(m.Colors[1]);
    case Field::HolidayColor:
        return fn(m.Colors[2]);
    case Field::LawHolidays:
        return fn(r.LawHolidays);
    case Field::AutoRenew:
        return fn(r.AutoRenew);
    case Field::Today:
        return fn(r.Today);
    case Field::Photo:
        break; // text, read and written on its own
    case Field::ScreenSize:
        return fn(r.ScreenSize);
    case Field::ScreenSizeAsked:
        return fn(r.ScreenSizeAsked);
    case Field::Calendar:
        break; // text, read and written on its own
    case Field::CalendarOff:
        return fn(r.CalendarOff[std::size_t(month - 1)]);
    }
}

QByteArray monthKey(const Setting &s, int month)
{
    return QByteArray(s.key) + QByteArray::number(month).rightJustified(s.monthDigits, '0');
}

// Calls fn(setting, month, key) for every key of the file, in the table's order.
template<class Fn> void forEachKey(Fn fn)
{
    for (const Setting &s : Settings) {
        if (s.count == 1) {
            fn(s, 1, QByteArray(s.key));
            continue;
        }
        for (int n = 1; n <= s.count; ++n)
            fn(s, n, monthKey(s, n));
    }
}

QByteArray valueText(const SettingsInput &in, Field field, int month)
{
    const auto i = std::size_t(month - 1);
    switch (field) {
    case Field::Picture:
        return in.Pictures[i].toUtf8();
    case Field::Position:
        return QByteArray::number(in.Positions[i]);
    case Field::Bold:
        return QByteArray::number(in.Bold);
    case Field::Size:
        return QByteArray::number(in.Size);
    case Field::WeekdayColor:
        return QByteArray::number(in.WeekdayColors[i]);
    case Field::SaturdayColor:
        return QByteArray::number(in.SaturdayColors[i]);
    case Field::HolidayColor:
        return QByteArray::number(in.HolidayColors[i]);
    case Field::LawHolidays:
    case Field::AutoRenew:
    case Field::Today:
    case Field::Photo:
    case Field::ScreenSize:
    case Field::ScreenSizeAsked:
    case Field::Calendar:
    case Field::CalendarOff:
        break; // options: not among the dialog's 62 writes
    }
    return {};
}

// The option field, when value is in its range.
const Setting &optionSetting(Field field, int value)
{
    const auto s = std::ranges::find(Settings, field, &Setting::field);
    if (s == Settings.end() || !isOption(*s) || s->count != 1)
        throw std::invalid_argument("not an option");
    if (value < s->minimum || value > s->maximum)
        throw std::invalid_argument("option value out of range");
    return *s;
}

} // namespace

CalendarSettings defaultSettings()
{
    return readSettings(profile::Document());
}

CalendarSettings readSettings(QByteArrayView text)
{
    return readSettings(profile::Document(text.toByteArray()));
}

CalendarSettings readSettings(const profile::Document &file)
{
    CalendarSettings result;
    forEachKey([&](const Setting &s, int month, const QByteArray &key) {
        // A key missing from a section that is there reads as 0, as the profile functions give
        // it, or as what its setting says; a whole section missing (or no file) leaves its keys
        // at their defaults.
        if (s.width == Width::Text) {
            // A path as the program wrote it: every byte, however long, a space at its end
            // included. Only a photo of its own: a relative path would depend on the folder of
            // the run. Its bytes need not be UTF-8 (a folder named in another encoding): they
            // are kept as they are, so the photo is found and the path saved back unchanged.
            const std::optional<QByteArray> whole = file.readWhole(s.section, key);
            const QString path = whole ? toolkit::pathFromBytes(*whole) : QString();
            if (s.field == Field::Photo && QDir::isAbsolutePath(path))
                result.Photos[std::size_t(month - 1)] = path;
            // A calendar is kept as written; what it names is checked where it is read.
            if (s.field == Field::Calendar)
                result.Calendars[std::size_t(month - 1)] = path;
            return;
        }
        std::optional<QByteArray> stored = file.read(s.section, key);
        if (!stored && file.hasSection(s.section))
            stored = QByteArray::number(s.whenMissing);
        const std::optional<long long> n = stored
            ? toolkit::parseDecimal(std::string_view(stored->data(), std::size_t(stored->size())),
                                    toolkit::Sign::Allowed)
            : std::nullopt;
        const int value = n && *n >= s.minimum && *n <= s.maximum
            ? int(*n)
            : s.defaults[std::size_t(month - 1)];
        withField(result, s.field, month,
                  [value](auto &f) { f = std::remove_reference_t<decltype(f)>(value); });
    });
    return result;
}

std::vector<ProfileEntry> settingsWrites(const SettingsInput &input)
{
    std::vector<ProfileEntry> writes;
    forEachKey([&](const Setting &s, int month, const QByteArray &key) {
        if (!isOption(s))
            writes.push_back({QByteArray(s.section), key, valueText(input, s.field, month)});
    });
    return writes;
}

std::vector<ProfileEntry> photoWrites(const SettingsInput &input)
{
    std::vector<ProfileEntry> writes;
    forEachKey([&](const Setting &s, int month, const QByteArray &key) {
        if (s.field != Field::Photo)
            return;
        const QString &path = input.Photos[std::size_t(month - 1)];
        writes.push_back(
            {QByteArray(s.section), key, toolkit::pathBytes(path), path.isEmpty(), true});
    });
    return writes;
}

std::vector<ProfileEntry> calendarWrites(const CalendarSettings &settings)
{
    std::vector<ProfileEntry> writes;
    forEachKey([&](const Setting &s, int n, const QByteArray &key) {
        const auto i = std::size_t(n - 1);
        if (s.field == Field::Calendar) {
            const QString &location = settings.Calendars[i];
            // Keys a file never had are not added for calendars that are not there.
            writes.push_back({QByteArray(s.section), key, toolkit::pathBytes(location),
                              location.isEmpty(), true});
        } else if (s.field == Field::CalendarOff) {
            writes.push_back({QByteArray(s.section), key,
                              QByteArray::number(settings.CalendarOff[i] == 1 ? 1 : 0),
                              settings.Calendars[i].isEmpty()});
        }
    });
    return writes;
}

ProfileEntry optionWrite(Field field, int value)
{
    const Setting &s = optionSetting(field, value);
    return {QByteArray(s.section), QByteArray(s.key), QByteArray::number(value)};
}

void setOption(CalendarSettings &settings, Field field, int value)
{
    optionSetting(field, value);
    withField(settings, field, 1,
              [value](auto &f) { f = std::remove_reference_t<decltype(f)>(value); });
}

void applyWrites(profile::Document &file, const std::vector<ProfileEntry> &writes)
{
    for (const ProfileEntry &w : writes) {
        if (w.onlyOverExisting && !file.read(w.section, w.key))
            continue;
        file.write(w.section, w.key, w.value,
                   w.whole ? profile::Document::Extent::Whole : profile::Document::Extent::Value);
    }
}

QByteArray applyWrites(QByteArrayView text, const std::vector<ProfileEntry> &writes)
{
    profile::Document file(text.toByteArray());
    applyWrites(file, writes);
    return file.text();
}

SettingsInput inputFrom(const CalendarSettings &s)
{
    SettingsInput in;
    for (std::size_t i = 0; i < 12; ++i) {
        const MonthStyle &m = s.Months[i];
        in.Pictures[i] = QString::number(m.Picture);
        in.Positions[i] = m.Position;
        in.WeekdayColors[i] = m.Colors[0];
        in.SaturdayColors[i] = m.Colors[1];
        in.HolidayColors[i] = m.Colors[2];
    }
    in.Bold = s.Bold;
    in.Size = s.Size;
    in.Photos = s.Photos;
    return in;
}

} // namespace settings
