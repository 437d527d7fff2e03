// The settings dialog's rules: its lists and captions, and which box contents may be saved.
#pragma once

#include "core/settings/calendar_settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace inidialog {

// The boxes' lists.
QStringList pictureList(); // "1" .. "6"
// The picture boxes' entries after the six pictures: a photo of the user's own, and back to the
// built-in picture.
inline constexpr char16_t PhotoEntry[] = u"ファイル...";
inline constexpr char16_t BuiltInEntry[] = u"内蔵の絵に戻す";
// The file dialog's filter for photos: the usual picture files this Qt can read.
QString photoFilter();
QStringList positionList(); // "左上", "左下", "中央", "右上", "右下"
QStringList colorList(); // the sixteen palette names in index order
QStringList sizeList(); // " 800X600", "1024X768": size mode = list position + 2

// "１月" .. "９月", "10月" .. "12月".
QString monthName(int month);

// The columns of the dialog, in the order a save writes them.
enum class Column { Picture, Position, WeekdayColor, SaturdayColor, HolidayColor, Size };
// The column's heading as the dialog shows it ("ＣＧ", "位置", ..., "サイズ").
QString columnName(Column column);

// What the boxes hold: picture texts as typed or picked (for a month with a photo, the built-in
// number kept for it), every other box as the position of its text in its list, -1 when the
// text is no list item; each month's photo (empty for none).
struct DialogValues
{
    std::array<QString, 12> pictures;
    std::array<QString, 12> photos;
    std::array<int, 12> positions {};
    std::array<int, 12> weekdayColors {};
    std::array<int, 12> saturdayColors {};
    std::array<int, 12> holidayColors {};
    int bold = 0;
    int sizeIndex = 0;
};

// The first box whose content cannot be saved, in the order of a save.
struct Problem
{
    int month = 0; // 1..12; 0 for the size box, which holds the whole year's value
    Column column = Column::Picture;
    QString text; // what the box holds, for the message
};
// A picture text must be one of "1" to "6" exactly; every list box must hold a list item.
std::optional<Problem> firstProblem(const DialogValues &values);

// The message that refuses to save, naming the month and the column.
QString refusal(const Problem &problem);

// The values handed to the settings writer; only for values without a problem.
settings::SettingsInput toInput(const DialogValues &values);
// What the boxes show for the settings s (the first opening, from the file).
DialogValues fromSettings(const settings::CalendarSettings &s);

} // namespace inidialog
