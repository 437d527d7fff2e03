/*
 * Joins a day's holiday name, its event lines and a count of the rest into one newline-separated
 * tip.
 */
#include "core/calendar/month_marks.h"

namespace events {

QString dayTip(const QString &holiday, const DayMarks &day)
{
    QStringList lines;
    if (!holiday.isEmpty())
        lines << holiday;
    lines << day.lines;
    if (day.more > 0)
        lines << QStringLiteral("他 %1 件").arg(day.more);
    return lines.join(u'\n');
}

} // namespace events
