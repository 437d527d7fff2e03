/*
 * Looks up a fixed palette entry by index, failing with InvalidCall for an index outside
 * 0..Count-1. Returns the entry's colour value as a QColor, or its UTF-8 name as a QString.
 */
#include "core/appearance/palette.h"

#include "core/toolkit/errors.h"
#include "core/toolkit/vbcolor.h"

namespace palette {

namespace {

const Entry &entry(int index)
{
    if (index < 0 || index >= Count)
        toolkit::raiseError(toolkit::err::InvalidCall);
    return Entries[std::size_t(index)];
}

} // namespace

QColor color(int index)
{
    return QColor(toolkit::rgbFromColorValue(entry(index).value));
}

QString name(int index)
{
    return QString::fromUtf8(entry(index).name);
}

} // namespace palette
