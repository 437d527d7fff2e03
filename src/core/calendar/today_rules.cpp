#include "core/calendar/today_rules.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace todaymark {

namespace {

// Relative luminance of an sRGB colour (0 black .. 1 white).
double luminance(const QColor &c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The sRGB value (0 .. 1) of a relative luminance of grey.
double greyOf(double l)
{
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// The contrast the number keeps against its fill over any picture: 3:1, what large text and
// graphics need, with a little to spare for the rounding of 8-bit colours.
constexpr double LeastContrast = 3.2;

} // namespace

std::optional<int> todayCell(int year, int month, const QDate &today)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || !today.isValid()
        || today.year() != year || today.month() != month)
        return std::nullopt;
    using namespace std::chrono;
    const weekday first {sys_days {std::chrono::year {year} / std::chrono::month(unsigned(month))
                                   / std::chrono::day {1}}};
    return int(first.c_encoding()) + today.day() - 1;
}

QColor markFill(const QColor &number)
{
    const double l = luminance(number);
    // Enough cover that a busy picture does not fight the number, little enough to stay soft;
    // more where the number's colour needs it to stand out against the fill over the picture
    // least like the fill (black under a white fill, white under a black one).
    if (contrast(l, 1.0) >= contrast(l, 0.0)) {
        const double least = greyOf(LeastContrast * (l + 0.05) - 0.05);
        return QColor(255, 255, 255, std::max(215, int(std::ceil(least * 255))));
    }
    const double most = greyOf((l + 0.05) / LeastContrast - 0.05);
    return QColor(0, 0, 0, std::max(175, int(std::ceil((1 - most) * 255))));
}

} // namespace todaymark
