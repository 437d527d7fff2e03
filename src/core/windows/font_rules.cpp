/*
 * Builds the font chooser's list from installed families, sorts a font text into a label style by
 * its code page 932 width, and gives each style's labels and each name's family list.
 */
#include "core/windows/font_rules.h"

namespace fontrules {

FontList fontList(const QStringList &families)
{
    FontList list;
    for (QString family : families) {
        if (family.startsWith(QLatin1Char('@')))
            continue;
        // Qt names a family that several foundries make "C059 [urw]", "C059 [UKWN]": the user
        // chooses the family, and the family name alone finds it.
        if (family.endsWith(QLatin1Char(']'))) {
            const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
            // open > 0 keeps a name such as " [x]" from being cut to nothing; "C059 [urw]" gives
            // open 4 and becomes "C059".
            if (open > 0)
                family.truncate(open);
        }
        // Duplicates are checked on the stripped name, so "C059 [UKWN]" after "C059 [urw]" is
        // dropped, and selected points at the one entry kept.
        if (list.names.contains(family))
            continue;
        if (list.selected < 0 && family == PreferredFace)
            list.selected = int(list.names.size());
        list.names.append(family);
    }
    return list;
}

bool isSingleByteName(const QString &name)
{
    const QList<uint> chars = name.toUcs4();
    for (const uint c : chars) {
        if (cp932Bytes(char32_t(c)).value_or(1) != 1)
            return false;
    }
    return true;
}

int labelStyleFor(const QString &text)
{
    if (isSingleByteName(text))
        return 1;
    if (text == RoundGothicFace)
        return 2;
    return 0;
}

Labels labelsFor(int style)
{
    if (style == 1) {
        return {{QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
                 QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"),
                 QStringLiteral("SAT")},
                QStringLiteral(" /"),
                QString(),
                true};
    }
    // Styles 0 and 2 share the Japanese labels and differ only in titleRightAligned, which is
    // false for style 2.
    return {{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
             QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")},
            QStringLiteral("年"),
            QStringLiteral("月"),
            style != 2};
}

QStringList typefaceFamilies(const QString &name, const QStringList &programFaces)
{
    QStringList families;
    // A blank name adds nothing; any other name is kept untrimmed, and a program face equal to it
    // is not listed twice.
    if (!name.trimmed().isEmpty())
        families.append(name);
    for (const QString &face : programFaces) {
        if (!families.contains(face))
            families.append(face);
    }
    return families;
}

} // namespace fontrules
