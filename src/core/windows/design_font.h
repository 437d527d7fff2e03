// The faces the secondary windows were designed with, and the installed faces that stand in.
#pragma once

#include <QFont>
#include <QStringList>

namespace windowfonts {

enum class Face {
    PGothic, // "ＭＳ Ｐゴシック", proportional: the dialogs' default face
    Gothic, // "ＭＳ ゴシック", fixed pitch
};

// The families of face: its design name first (used where it is installed), then the
// Japanese faces the set-up installs (IPA, Noto CJK), so Japanese text never falls back to a
// face without Japanese glyph forms.
QStringList families(Face face);

// face at points, laid out at 96 dpi like every text of the program.
QFont font(Face face, double points, bool bold = false);

} // namespace windowfonts
