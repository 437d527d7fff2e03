// Whole numbers written in decimal, as the settings file and the selectors hold them.
#pragma once

#include <QStringView>

#include <optional>
#include <string_view>

namespace toolkit {

enum class Sign { Refused, Allowed };

// The number text stands for: ASCII digits only, with one leading '+' or '-' when sign is
// Allowed ("-0" is 0). Nothing for an empty text, any other character (blanks included, as
// callers trim what they allow), or a number beyond long long.
std::optional<long long> parseDecimal(std::string_view text, Sign sign);

// The same for text of any characters: anything outside ASCII is no digit.
std::optional<long long> parseDecimal(QStringView text, Sign sign);

} // namespace toolkit
