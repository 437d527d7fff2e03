// The font chooser's rules: which fonts it lists, and how a font's name decides the labels.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace fontrules {

// The face the chooser selects when it is installed.
inline const QString PreferredFace = QStringLiteral("ＭＳ 明朝");
// The one face that gets left-aligned titles with the Japanese labels.
inline const QString RoundGothicFace = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");

// The chooser's list from the installed families in the order given: names starting with "@"
// (vertical-writing variants) are left out, and a family that several foundries make is listed
// once, without the foundry ("C059 [urw]" and "C059 [UKWN]" are "C059"). selected is the list index
// of PreferredFace, or -1 when it is not installed (the text then starts empty).
struct FontList
{
    QStringList names;
    int selected = -1;
};
FontList fontList(const QStringList &families);

// Bytes of c in code page 932, or nullopt when the code page has no such character. Throws
// RuntimeError 51 when the system offers no code page 932 converter.
std::optional<int> cp932Bytes(char32_t c);

// Whether name has only single-byte characters: its code page 932 form has exactly as many
// bytes as name has characters. A character the code page lacks becomes the one-byte "?" of
// the conversion, so it counts as single-byte. The empty name is single-byte.
bool isSingleByteName(const QString &name);

// The labelling style of a font text: 1 single-byte, 2 exactly RoundGothicFace (case
// matters), 0 any other.
int labelStyleFor(const QString &text);

// What a style writes on the calendar.
struct Labels
{
    std::array<QString, 7> weekdays; // Sunday first
    QString afterYear; // lblY2
    QString afterMonth; // lblM2
    bool titleRightAligned; // lblYM
};
// The labels of style 0, 1 or 2; any other style gets those of 0.
Labels labelsFor(int style);

// The families a control gets for the chosen name: the name first, then the program's
// Japanese faces, so that an uninstalled name, or glyphs the chosen face lacks, end on an
// installed Japanese face rather than whatever the system would pick. An empty (or blank)
// name means no particular face: only the program's faces.
QStringList typefaceFamilies(const QString &name, const QStringList &programFaces);

} // namespace fontrules
