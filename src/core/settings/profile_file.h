// Reading and writing values of a profile (INI) file held in memory as bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <map>
#include <optional>
#include <vector>

// The settings file keeps the Windows profile rules: "[section]" lines open sections,
// "key=value" lines give values, names match without regard to ASCII letter case, and a write
// changes only the one line it must. QSettings' IniFormat cannot serve here: it rewrites the
// whole file (dropping comments and order), escapes names and values, and compares keys
// case-sensitively. So this small reader/writer works on the file's bytes directly.
//
// Lines end in "\n" or "\r\n"; key and value are trimmed of blanks (space, tab, CR, VT, FF);
// lines starting with ";" are comments; lines that are none of these are kept and ignored.
// Bytes other than these are opaque: NUL, binary garbage and very long lines are read past.
// Only the first section of a name counts, and in it the first line of a key. A value read
// loses one pair of surrounding double or single quotes ("3" and '3' read as 3).
namespace profile {

// Longest value a read returns; longer values are cut to this many bytes (not by readWhole).
inline constexpr qsizetype MaxValueLength = 1022;

// A profile file parsed once: its lines are looked up through an index of sections and keys,
// writes are kept beside the original bytes, and text() puts the result together in one pass.
// Parsing, every read and write, and text() take time in proportion to the file's size (or
// less), however many reads and writes there are.
class Document
{
public:
    Document() = default;
    explicit Document(QByteArray text);

    // The value of key in section, or nothing when the section or the key is missing.
    std::optional<QByteArray> read(QByteArrayView section, QByteArrayView key) const;
    // The value of key in section as the line holds it: every byte after "=" and the blanks
    // after it up to the line's end, trailing blanks and quotes kept, however long. For the
    // values only this program writes, such as file paths, which must come back unchanged.
    std::optional<QByteArray> readWhole(QByteArrayView section, QByteArrayView key) const;
    // Whether the section exists (it may have no keys).
    bool hasSection(QByteArrayView section) const;

    // Sets key in section to value: the value of an existing key is replaced in place; a
    // missing key is added after the section's last entry (in the order of the writes); a
    // missing section is added at the end. CR, LF and NUL in value become spaces, so a value
    // never adds lines to the file. section and key are plain names (no brackets, "=" or line
    // breaks). A value replaced keeps the blanks after it, unless it is written whole: then
    // everything up to the line's end goes, so that readWhole gives back exactly value.
    enum class Extent { Value, Whole };
    void write(QByteArrayView section, QByteArrayView key, QByteArrayView value,
               Extent extent = Extent::Value);

    // The file with every write applied; every other byte as it was. New lines end like the
    // original's first line ("\n" for an empty text).
    QByteArray text() const;

private:
    struct Key
    {
        qsizetype begin = 0; // the value's bytes in the original text
        qsizetype end = 0;
        qsizetype rawEnd = 0; // the end of the line's bytes after "=", blanks kept
        qsizetype added = -1; // for a key a write added: its index in the section's added keys
    };
    struct Section
    {
        qsizetype insertAt = 0; // where added keys go: after the last entry, else the header
        bool insertNeedsLineEnd = false; // that place ends a last line without a line end
        QByteArray newName; // a section a write added at the end: its name as written
        QHash<QByteArray, Key> keys; // by folded name; only the first line of a key
        std::vector<std::pair<QByteArray, QByteArray>> addedKeys; // name and value, in order
    };

    const Section *findSection(QByteArrayView section) const;
    // The bytes of key's value as the text will hold them, from after "=" and its blanks to the
    // line's end; nothing when the section or the key is missing.
    std::optional<QByteArrayView> lineValue(QByteArrayView section, QByteArrayView key) const;

    QByteArray text_;
    QByteArray eol_ = "\n";
    std::vector<Section> sections_;
    QHash<QByteArray, qsizetype> index_; // folded name -> section; only the first of a name
    std::vector<qsizetype> newSections_; // sections added at the end, in the order of writes
    std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced_; // value begin -> end, value
};

// The value of key in section, or nothing when the section or the key is missing.
std::optional<QByteArray> read(QByteArrayView text, QByteArrayView section, QByteArrayView key);

// text with key in section set to value, as Document::write does it.
QByteArray write(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                 QByteArrayView value);

} // namespace profile
