/*
 * Turns a design face into its ordered family list and builds a QFont from that list, with a pixel
 * size from toolkit::units::pointsToPixels and an optional bold weight.
 */
#include "core/windows/design_font.h"

#include "core/toolkit/units.h"

namespace windowfonts {

QStringList families(Face face)
{
    switch (face) {
    case Face::Gothic:
        return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"),
                QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")};
    case Face::PGothic:
        // PGothic breaks out to share the final return, which is also the list any value outside
        // the enum gets.
        break;
    }
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
            QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
}

QFont font(Face face, double points, bool bold)
{
    QFont f;
    f.setFamilies(families(face));
    f.setPixelSize(toolkit::units::pointsToPixels(points));
    f.setBold(bold);
    return f;
}

} // namespace windowfonts
