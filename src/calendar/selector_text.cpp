#include "calendar/selector_text.h"

std::optional<int> selectorNumber(QStringView text, int lowest, int highest)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Stop before a long run of digits can overflow; the range check below rejects it.
        if (value > highest)
            return std::nullopt;
    }
    if (value < lowest)
        return std::nullopt;
    return int(value);
}
