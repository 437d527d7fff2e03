// Reading and writing values of a profile (INI) file held in memory as bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The settings file keeps the Windows profile rules: "[section]" lines open sections,
// "key=value" lines give values, names match without regard to ASCII letter case, and a write
// changes only the one line it must. QSettings' IniFormat cannot serve here: it rewrites the
// whole file (dropping comments and order), escapes names and values, and compares keys
// case-sensitively. So this small reader/writer works on the file's bytes directly.
//
// Lines end in "\n" or "\r\n"; key and value are trimmed of blanks (space, tab, CR, VT, FF);
// lines starting with ";" are comments; lines that are none of these are kept and ignored.
// Bytes other than these are opaque: NUL, binary garbage and very long lines are read past.
// Only the first section of a name counts, and in it the first line of a key.
namespace profile {

// Longest value a read returns; longer values are cut to this many bytes.
inline constexpr qsizetype MaxValueLength = 1022;

// The value of key in section, or nothing when the section or the key is missing.
std::optional<QByteArray> read(QByteArrayView text, QByteArrayView section, QByteArrayView key);

// text with key in section set to value: the value of an existing key is replaced in place;
// a missing key is added after the section's last entry; a missing section is added at the end.
// Every other byte is kept. New lines end like the text's first line ("\n" for an empty text).
// CR, LF and NUL in value become spaces, so a value never adds lines to the file. section and
// key are plain names (no brackets, "=" or line breaks).
QByteArray write(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                 QByteArrayView value);

} // namespace profile
