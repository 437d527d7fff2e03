/*
 * Reads and writes the calendar's settings by walking the Settings table key by key: a setting of
 * the year has one key, a per-month setting twelve. readSettings takes the table's default when a
 * key is missing, not a plain decimal or out of range. settingsWrites turns the dialog's input
 * into entries for every non-option key, while optionWrite and setOption handle a single option
 * after checking its range. applyWrites passes entries through profile::write in order, and
 * inputFrom turns settings back into dialog input.
 */
#include "settings/calendar_settings.h"

#include "settings/profile_file.h"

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
    // Int16 settings may hold -32768 to 32767, the others 0 to 255; a table entry that breaks
    // this, or whose minimum exceeds its maximum, fails the static_assert below at compile time.
    const int low = s.width == Width::Int16 ? -32768 : 0;
    const int high = s.width == Width::Int16 ? 32767 : 255;
    if (s.minimum < low || s.maximum > high || s.minimum > s.maximum)
        return false;
    // A setting of the year checks only its first default, a per-month one all twelve.
    return std::ranges::all_of(s.defaults.begin(), s.defaults.begin() + (s.perMonth ? 12 : 1),
                               [&s](int v) { return v >= s.minimum && v <= s.maximum; });
}
static_assert(std::ranges::all_of(Settings, isSound));

// Calls fn with the field a setting stores for month (1..12; settings of the year ignore it).
template<class Record, class Fn> void withField(Record &r, Field field, int month, Fn fn)
{
    // m is formed for every field, so month must be 1 to 12 even for a setting of the year;
    // forEachKey and setOption pass 1 there.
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
    case Field::ScreenSize:
        return fn(r.ScreenSize);
    }
}

// Calls fn(setting, month, key) for every key of the file, in the table's order.
template<class Fn> void forEachKey(Fn fn)
{
    for (const Setting &s : Settings) {
        if (!s.perMonth) {
            // A setting of the year uses its key as it stands; a per-month one appends the month,
            // so month 5 reads the key followed by "5".
            fn(s, 1, QByteArray(s.key));
            continue;
        }
        for (int month = 1; month <= 12; ++month)
            fn(s, month, QByteArray(s.key) + QByteArray::number(month));
    }
}

// A decimal integer: an optional sign, then digits only. Huge numbers saturate, which is far
// outside every range.
std::optional<long long> parseDecimal(QByteArrayView text)
{
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.startsWith('-');
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        // Any other byte, inner blanks included, rejects the text: "12a" gives nullopt, and the
        // reader then takes the default.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(value * 10 + (c - '0'), 1'000'000'000'000LL);
    }
    return negative ? -value : value;
}

QByteArray valueText(const SettingsInput &in, Field field, int month)
{
    const auto i = std::size_t(month - 1);
    switch (field) {
    case Field::Picture:
        // Only the picture is stored as text, as its UTF-8 bytes; every other field is stored as a
        // decimal number.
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
    case Field::ScreenSize:
        break; // an option: never written by the dialog's save
    }
    return {};
}

// The option field, when value is in its range.
const Setting &optionSetting(Field field, int value)
{
    // Only a setting of the year that isOption accepts can be written alone; anything else, or a
    // value outside its range, throws std::invalid_argument before any entry is made or any field
    // is changed.
    const auto s = std::ranges::find(Settings, field, &Setting::field);
    if (s == Settings.end() || !isOption(*s) || s->perMonth)
        throw std::invalid_argument("not an option");
    if (value < s->minimum || value > s->maximum)
        throw std::invalid_argument("option value out of range");
    return *s;
}

} // namespace

CalendarSettings defaultSettings()
{
    return readSettings({});
}

CalendarSettings readSettings(QByteArrayView text)
{
    CalendarSettings result;
    forEachKey([&](const Setting &s, int month, const QByteArray &key) {
        const std::optional<QByteArray> stored = profile::read(text, s.section, key);
        const std::optional<long long> n = stored ? parseDecimal(*stored) : std::nullopt;
        // A value is kept only when it parses and lies in the setting's range; otherwise that
        // month's default is used, defaults[0] for a setting of the year.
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

QByteArray applyWrites(QByteArrayView text, const std::vector<ProfileEntry> &writes)
{
    QByteArray result = text.toByteArray();
    // Each write works on the previous result, so entries apply in order and a later entry for the
    // same key wins.
    for (const ProfileEntry &w : writes)
        result = profile::write(result, w.section, w.key, w.value);
    return result;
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
    return in;
}

} // namespace settings
