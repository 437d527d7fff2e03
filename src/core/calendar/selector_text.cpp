/*
 * Trims the text, parses it as a decimal with signs refused, and returns the value only when it
 * lies within lowest..highest.
 */
#include "core/calendar/selector_text.h"

#include "core/toolkit/decimal.h"

std::optional<int> selectorNumber(QStringView text, int lowest, int highest)
{
    const std::optional<long long> value
        = toolkit::parseDecimal(text.trimmed(), toolkit::Sign::Refused);
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return int(*value);
}
