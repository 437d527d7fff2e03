/*
 * Parses decimal text by stripping at most one sign, handing the rest to std::from_chars as an
 * unsigned magnitude and checking that magnitude against the range of long long; the QStringView
 * form narrows the text to ASCII first and then takes the same path.
 */
#include "core/toolkit/decimal.h"

#include <charconv>
#include <limits>
#include <string>

namespace toolkit {

std::optional<long long> parseDecimal(std::string_view text, Sign sign)
{
    bool negative = false;
    if (sign == Sign::Allowed && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a second '-' itself; digits must follow the one sign directly.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr auto Max = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The negative side reaches one further: a magnitude of 9223372036854775808 passes only after
    // a '-' sign.
    if (magnitude > Max + (negative ? 1 : 0))
        return std::nullopt;
    // Max + 1 cannot be negated as a long long, so that case returns the minimum directly; "-0"
    // gives magnitude 0 and so 0.
    if (negative)
        return magnitude == Max + 1 ? std::numeric_limits<long long>::min()
                                    : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

std::optional<long long> parseDecimal(QStringView text, Sign sign)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        ascii += char(c.unicode());
    }
    return parseDecimal(std::string_view(ascii), sign);
}

} // namespace toolkit
