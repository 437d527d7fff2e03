// The per-month settings, and the one table that says where each lives in the settings file.
#pragma once

#include "core/settings/profile_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace settings {

// The settings of one month.
struct MonthStyle
{
    std::int16_t Picture = 0; // picture 1..6 of the picture set
    std::uint8_t Position = 0; // 0 top left, 1 bottom left, 2 centre, 3 top right, 4 bottom right
    std::array<std::int16_t, 3> Colors {}; // palette indices: weekday, Saturday, Sunday and holiday

    bool operator==(const MonthStyle &) const = default;
};

// The settings of the whole year.
struct CalendarSettings
{
    std::array<MonthStyle, 12> Months {}; // January first
    std::uint8_t Bold = 0; // 1 = bold text; anything else = normal weight
    std::uint8_t Size = 0; // size mode: 2 = 800 x 600, 3 = 1024 x 768
    // Options, each saved on its own by its menu item.
    // 1 = holidays by the law in force on each date, 0 = the program's own rules. Each option
    // starts at the value a file without it gives.
    std::uint8_t LawHolidays = 1;
    std::uint8_t AutoRenew = 0; // 1 = the desktop wallpaper renews itself daily and at login
    std::uint8_t Today = 0; // 1 = today's day number marked
    // A month's own photo instead of its built-in picture: an absolute path, empty for none.
    // Picture keeps the built-in number, shown when the photo cannot be.
    std::array<QString, 12> Photos;
    std::uint8_t ScreenSize = 0; // 1 = the wallpaper setter makes kabe.bmp at the screen's size
    std::uint8_t ScreenSizeAsked = 0; // 1 = the screen's size has been offered once
    // The user's own calendars, up to CalendarCount: a file's absolute path or an http, https
    // or webcal address, empty for none; with 1 in CalendarOff the days they cover are days off.
    std::array<QString, 8> Calendars;
    std::array<std::uint8_t, 8> CalendarOff {};

    bool operator==(const CalendarSettings &) const = default;
};

// What the settings dialog hands over to be saved: one value per key, month m at m - 1.
struct SettingsInput
{
    std::array<QString, 12> Pictures; // the picture boxes' text, saved as it stands
    std::array<int, 12> Positions {};
    std::array<int, 12> WeekdayColors {};
    std::array<int, 12> SaturdayColors {};
    std::array<int, 12> HolidayColors {};
    int Bold = 0;
    int Size = 0;
    std::array<QString, 12> Photos; // absolute paths; empty for the built-in picture
};

enum class Field {
    Picture,
    Position,
    Bold,
    Size,
    WeekdayColor,
    SaturdayColor,
    HolidayColor,
    LawHolidays,
    AutoRenew,
    Today,
    Photo,
    ScreenSize,
    ScreenSizeAsked,
    Calendar,
    CalendarOff,
};
// Text holds a file path (its bytes as the file system has them, see toolkit::pathBytes): no
// range, the default is empty.
enum class Width { Int16, UInt8, Text };

// One setting of the file: where it is stored, its width and range, its default.
struct Setting
{
    Field field;
    const char *section;
    const char *key; // for a numbered setting, the text before the number 1..count
    int count; // 1: one key of the year; 12: one per month; 8: one per calendar
    Width width;
    int minimum;
    int maximum;
    std::array<int, 12> defaults; // January to December; a setting of the year uses the first
    int monthDigits = 1; // the number after key: 1 gives "H3", 2 gives "Photo03"
    // What the key reads as when its section is there without it: 0, as the profile functions
    // give it, unless a setting must keep its default in a file written before the key existed.
    int whenMissing = 0;
};

// How many calendars of the user's own the settings hold.
inline constexpr int CalendarCount = 8;

constexpr std::array<int, 12> everyMonth(int value)
{
    std::array<int, 12> values {};
    values.fill(value);
    return values;
}

// The section of the options: settings beyond the dialog's, each 0 (off, the default) or 1 unless
// said otherwise. A file without it behaves as the program always has, but for the holidays:
// those of the law are on unless the file says LawHolidays=0, since the program's own rules show
// working days as holidays from 2019 on.
inline constexpr char OptionSection[] = "OPTION";

// Every setting, in the order a save writes them. Section and key names and the meaning of the
// stored numbers are the file's format: never rename or renumber them.
// The defaults are the sample settings: pictures 1 to 6 twice over the year, every calendar at
// the bottom right, normal weight, 800 x 600, black weekdays, light blue Saturdays, light red
// holidays. The options come last: the dialog's save leaves the switches alone and writes only
// the photos, which are chosen in the dialog (photoWrites).
inline constexpr std::array<Setting, 15> Settings {{
    // The pictures follow the seasons: winter (5) from December to February, spring (1) in March
    // and April, dusk (6) in May and September, rain (2) in June, the sea (3) in July and
    // August, autumn (4) in October and November.
    {Field::Picture, "CG", "", 12, Width::Int16, 1, 6, {5, 5, 1, 1, 6, 2, 3, 3, 6, 4, 4, 5}},
    {Field::Position, "POS", "", 12, Width::UInt8, 0, 4, everyMonth(4)},
    {Field::Bold, "BOLD", "BOLD", 1, Width::UInt8, 0, 1, everyMonth(0)},
    {Field::Size, "SIZE", "SIZE", 1, Width::UInt8, 2, 3, everyMonth(2)},
    {Field::WeekdayColor, "COLOR", "H", 12, Width::Int16, 0, 15, everyMonth(0)},
    {Field::SaturdayColor, "COLOR", "D", 12, Width::Int16, 0, 15, everyMonth(9)},
    {Field::HolidayColor, "COLOR", "Q", 12, Width::Int16, 0, 15, everyMonth(12)},
    // On in a file without the key, whether [OPTION] is there or not: only a stored 0 keeps the
    // program's own rules.
    {Field::LawHolidays, OptionSection, "LawHolidays", 1, Width::UInt8, 0, 1, everyMonth(1), 1, 1},
    {Field::AutoRenew, OptionSection, "AutoRenew", 1, Width::UInt8, 0, 1, everyMonth(0)},
    {Field::Today, OptionSection, "Today", 1, Width::UInt8, 0, 1, everyMonth(0)},
    {Field::Photo, OptionSection, "Photo", 12, Width::Text, 0, 0, everyMonth(0), 2},
    {Field::ScreenSize, OptionSection, "ScreenSize", 1, Width::UInt8, 0, 1, everyMonth(0)},
    {Field::ScreenSizeAsked, OptionSection, "ScreenSizeAsked", 1, Width::UInt8, 0, 1,
     everyMonth(0)},
    {Field::Calendar, OptionSection, "Calendar", CalendarCount, Width::Text, 0, 0, everyMonth(0)},
    {Field::CalendarOff, OptionSection, "CalendarOff", CalendarCount, Width::UInt8, 0, 1,
     everyMonth(0)},
}};

// Whether s is an option, saved on its own rather than by the settings dialog.
constexpr bool isOption(const Setting &s)
{
    return std::string_view(s.section) == OptionSection;
}

// The settings a missing file gives: every setting at its default.
CalendarSettings defaultSettings();

// The settings in the bytes of a settings file. A key missing from a section that is there
// reads as 0 (top left, black, normal weight), or as its whenMissing (the law's holidays); a value
// that is not a decimal integer (an optional sign, then digits), lies outside its range (0 is no
// picture and no size) or whose section is missing takes its own default, so a missing or foreign
// file gives the defaults. A photo that is not an absolute path is none.
CalendarSettings readSettings(QByteArrayView text);
CalendarSettings readSettings(const profile::Document &file);

// One key to write.
struct ProfileEntry
{
    QByteArray section;
    QByteArray key;
    QByteArray value;
    // Written only over a key the text has: clears a value without adding a line for nothing.
    bool onlyOverExisting = false;
    // A value read back whole (a path): written up to the line's end.
    bool whole = false;

    bool operator==(const ProfileEntry &) const = default;
};

// The 62 writes of a save, in the table's order (CG 1..12, POS 1..12, BOLD, SIZE, then COLOR
// H1..H12, D1..D12, Q1..Q12). Numbers are plain decimal; picture texts are written unchanged
// (as UTF-8). Options are not among them.
std::vector<ProfileEntry> settingsWrites(const SettingsInput &input);

// The photo writes of a save, months 1..12 ([OPTION] Photo01..Photo12), after the 62: a month
// with a photo writes its path's bytes (toolkit::pathBytes); a month without one empties a key that
// is there and adds none, so a file of someone who never chose a photo gets no photo keys.
std::vector<ProfileEntry> photoWrites(const SettingsInput &input);

// The writes that store the user's calendars ([OPTION] Calendar1..8 and CalendarOff1..8): each
// calendar's location whole and its days-off mark; a place without a calendar empties keys that
// are there and adds none.
std::vector<ProfileEntry> calendarWrites(const CalendarSettings &settings);

// The write that stores value for the option field. Throws std::invalid_argument when field is
// not an option or value is outside its range, so nothing unreadable is ever stored.
ProfileEntry optionWrite(Field field, int value);

// Sets the option field of settings to value; throws std::invalid_argument as optionWrite does.
void setOption(CalendarSettings &settings, Field field, int value);

// The file with the writes applied one after the other (see onlyOverExisting).
void applyWrites(profile::Document &file, const std::vector<ProfileEntry> &writes);
// text with the writes applied one after the other (see onlyOverExisting).
QByteArray applyWrites(QByteArrayView text, const std::vector<ProfileEntry> &writes);

// The input that saves the settings s as they are.
SettingsInput inputFrom(const CalendarSettings &s);

} // namespace settings
