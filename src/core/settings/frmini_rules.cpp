/*
 * Supplies the settings dialog's fixed lists and captions, checks the dialog's box contents before
 * a save, and converts between the dialog's values and the settings layer's input. firstProblem
 * walks the columns in save order and stops at the first box that cannot be saved, and refusal
 * turns that Problem into the message shown. toInput is meant only for values that passed
 * firstProblem, and fromSettings goes the other way. The stored size mode is the size list
 * position plus 2, so both converters shift by 2.
 */
#include "core/settings/frmini_rules.h"

#include "core/appearance/palette.h"

#include <QImageReader>

#include <tuple>

namespace inidialog {

QStringList pictureList()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

QString photoFilter()
{
    // Only formats that Qt's image readers report are offered, and "jpeg" also brings "*.jpg";
    // with all five readable the list is "*.jpeg;*.jpg;*.png;*.bmp;*.gif;*.webp".
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char *format : {"jpeg", "png", "bmp", "gif", "webp"}) {
        if (!readable.contains(format))
            continue;
        patterns << QStringLiteral("*.%1").arg(QLatin1StringView(format));
        if (qstrcmp(format, "jpeg") == 0)
            patterns << QStringLiteral("*.jpg");
    }
    const QString list = patterns.join(QLatin1Char(';'));
    // The single argument fills both %1 places, so the caption and the pattern part after "|"
    // carry the same list; with no readable format both are empty.
    return QStringLiteral("画像ファイル(%1)|%1").arg(list);
}

QStringList positionList()
{
    return {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("中央"),
            QStringLiteral("右上"), QStringLiteral("右下")};
}

QStringList colorList()
{
    QStringList names;
    // Names keep the order of palette::Entries, so a color's position in this list is its place in
    // the palette.
    for (const palette::Entry &e : palette::Entries)
        names.append(QString::fromUtf8(e.name));
    return names;
}

QStringList sizeList()
{
    return {QStringLiteral(" 800X600"), QStringLiteral("1024X768")};
}

QString monthName(int month)
{
    // Single digits full-width, as the row captions show them.
    if (month >= 1 && month <= 9)
        return QChar(u'０' + month) + QStringLiteral("月");
    // Other months, such as 10 to 12, and any value outside 1..9, get ordinary digits: 12 gives
    // "12月".
    return QString::number(month) + QStringLiteral("月");
}

QString columnName(Column column)
{
    switch (column) {
    case Column::Picture:
        return QStringLiteral("ＣＧ");
    case Column::Position:
        return QStringLiteral("位置");
    case Column::WeekdayColor:
        return QStringLiteral("平日の色");
    case Column::SaturdayColor:
        return QStringLiteral("土曜日の色");
    case Column::HolidayColor:
        return QStringLiteral("休日の色");
    case Column::Size:
        return QStringLiteral("サイズ");
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

namespace {

QString itemText(const QStringList &list, int position)
{
    // Positions outside the list, such as -1 for text that is not a list item, give an empty text.
    return position >= 0 && position < list.size() ? list.at(position) : QString();
}

// Months are checked from 1 to 12, so the earliest bad month wins: positions[3] == -1 gives
// Problem {4, column, ""}.
std::optional<Problem> firstOutOfList(const std::array<int, 12> &positions, const QStringList &list,
                                      Column column)
{
    for (int m = 1; m <= 12; ++m) {
        const int p = positions[std::size_t(m - 1)];
        if (p < 0 || p >= list.size())
            return Problem {m, column, itemText(list, p)};
    }
    return std::nullopt;
}

} // namespace

std::optional<Problem> firstProblem(const DialogValues &values)
{
    const QStringList pictures = pictureList();
    for (int m = 1; m <= 12; ++m) {
        const QString &text = values.pictures[std::size_t(m - 1)];
        // The text must equal a list item exactly, so " 1" or a full-width digit is refused.
        if (!pictures.contains(text))
            return Problem {m, Column::Picture, text};
    }
    const QStringList colors = colorList();
    // The rows follow the Column order, so the first problem found is the first one a save would
    // meet; the arrays are passed as pointers instead of being copied into the tuples.
    for (const auto &[positions, list, column] :
         {std::tuple {&values.positions, positionList(), Column::Position},
          std::tuple {&values.weekdayColors, colors, Column::WeekdayColor},
          std::tuple {&values.saturdayColors, colors, Column::SaturdayColor},
          std::tuple {&values.holidayColors, colors, Column::HolidayColor}}) {
        if (auto problem = firstOutOfList(*positions, list, column))
            return problem;
    }
    // The size box holds one value for the whole year, hence month 0.
    if (values.sizeIndex < 0 || values.sizeIndex >= sizeList().size())
        return Problem {0, Column::Size, QString()};
    return std::nullopt;
}

QString refusal(const Problem &problem)
{
    // Month 0, the size problem, names only the column.
    const QString where = problem.month > 0
        ? monthName(problem.month) + QStringLiteral("の") + columnName(problem.column)
        : columnName(problem.column);
    QString what;
    if (problem.column == Column::Picture) {
        // Only picture problems quote the box text; the other columns' Problem text is empty.
        what = QStringLiteral("%1に「%2」は使えません。\r\n1 から 6 のどれかを選んでください。")
                   .arg(where, problem.text);
    } else {
        what = QStringLiteral("%1が一覧の項目ではありません。\r\n一覧から選んでください。")
                   .arg(where);
    }
    return what + QStringLiteral("\r\nカレンダー設定情報は保存していません。");
}

settings::SettingsInput toInput(const DialogValues &values)
{
    settings::SettingsInput in;
    in.Pictures = values.pictures;
    in.Positions = values.positions;
    in.WeekdayColors = values.weekdayColors;
    in.SaturdayColors = values.saturdayColors;
    in.HolidayColors = values.holidayColors;
    in.Bold = values.bold;
    // sizeIndex 0 becomes size mode 2 and 1 becomes 3; fromSettings undoes this.
    in.Size = values.sizeIndex + 2;
    in.Photos = values.photos;
    return in;
}

DialogValues fromSettings(const settings::CalendarSettings &s)
{
    // Going through SettingsInput keeps the field layout shared with toInput.
    const settings::SettingsInput in = settings::inputFrom(s);
    DialogValues v;
    v.pictures = in.Pictures;
    v.photos = in.Photos;
    v.positions = in.Positions;
    v.weekdayColors = in.WeekdayColors;
    v.saturdayColors = in.SaturdayColors;
    v.holidayColors = in.HolidayColors;
    v.bold = in.Bold;
    v.sizeIndex = in.Size - 2;
    return v;
}

} // namespace inidialog
