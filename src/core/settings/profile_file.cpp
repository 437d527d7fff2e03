/*
 * Parses an INI-style byte text once into an index of sections and keys that records byte offsets,
 * serves reads from the original bytes, and keeps writes beside them without changing text_.
 * lineAt classifies one line at a time, and the constructor builds sections_, index_ and each
 * section's keys from those lines. write either updates an added key, records a replacement in
 * replaced_ under the value's start offset, or appends a new key or section. text() merges the
 * original bytes with these changes in offset order. Both read paths go through lineValue, so a
 * read after a write returns the written bytes.
 */
#include "core/settings/profile_file.h"

#include <algorithm>

namespace profile {

namespace {

bool isBlank(char c)
{
    // '\n' is not a blank because lines are split on it; '\r' is, so "\r\n" endings trim off.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A range [begin, end) of offsets into the text.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;

    bool isEmpty() const { return begin == end; }
    QByteArrayView in(QByteArrayView text) const { return text.sliced(begin, end - begin); }
};

Span trimmed(QByteArrayView text, Span s)
{
    // An all-blank span shrinks to an empty span at the point where the scan stops.
    while (s.begin < s.end && isBlank(text[s.begin]))
        ++s.begin;
    while (s.end > s.begin && isBlank(text[s.end - 1]))
        --s.end;
    return s;
}

// One line of the text and what it holds.
struct Line
{
    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    Span content; // without the "\n" that ends it
    qsizetype next = 0; // where the following line starts
    Span name; // the section's name or the entry's key
    Span value; // an entry's value; when it has none, the empty span just after "="
};

Line lineAt(QByteArrayView text, qsizetype begin)
{
    Line line;
    const qsizetype newline = text.indexOf('\n', begin);
    // A last line without '\n' runs to the text's end, and next then equals the size, which ends
    // the constructor's loop.
    line.content = {begin, newline < 0 ? text.size() : newline};
    line.next = newline < 0 ? text.size() : newline + 1;

    const Span t = trimmed(text, line.content);
    if (t.isEmpty() || text[t.begin] == ';')
        return line;
    // Searches are limited to the trimmed line, so a ']' or '=' on a later line is never found.
    const QByteArrayView upToEnd = text.first(t.end);
    if (text[t.begin] == '[') {
        // A '[' line without ']' stays Other; anything after ']' is ignored, so "[ Main ] x" names
        // "Main".
        const qsizetype close = upToEnd.indexOf(']', t.begin + 1);
        if (close >= 0) {
            line.kind = Line::Section;
            line.name = trimmed(text, {t.begin + 1, close});
        }
        return line;
    }
    // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c"; for "k=" the value is
    // the empty span at equals + 1.
    const qsizetype equals = upToEnd.indexOf('=', t.begin);
    if (equals >= 0) {
        line.kind = Line::Entry;
        line.name = trimmed(text, {t.begin, equals});
        line.value = trimmed(text, {equals + 1, t.end});
    }
    return line;
}

QByteArray folded(QByteArrayView name)
{
    return name.toByteArray().toLower(); // ASCII letters only
}

bool lastLineHasContent(QByteArrayView text)
{
    // One trailing '\n' is ignored; lastIndexOf gives -1 when there is no earlier line, and +1
    // makes the start 0.
    const qsizetype end = text.endsWith('\n') ? text.size() - 1 : text.size();
    const qsizetype begin = text.first(end).lastIndexOf('\n') + 1;
    return !trimmed(text, {begin, end}).isEmpty();
}

QByteArray withoutLineBreaks(QByteArrayView value)
{
    QByteArray clean = value.toByteArray();
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; },
        ' ');
    return clean;
}

// The profile functions drop one pair of quotes around a value: SIZE="3" is 3.
QByteArrayView unquoted(QByteArrayView value)
{
    // Both ends must hold the same quote and there must be at least two bytes, so a lone '"' stays
    // as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

Document::Document(QByteArray text)
    : text_(std::move(text))
{
    const QByteArrayView t(text_);
    // The line-end style comes from the first line only; a text starting with "\n" keeps "\n".
    const qsizetype newline = t.indexOf('\n');
    if (newline > 0 && t[newline - 1] == '\r')
        eol_ = "\r\n";

    qsizetype current = -1; // the section the entries belong to; -1 before any or in a repeat
    for (qsizetype at = 0; at < t.size();) {
        const Line line = lineAt(t, at);
        at = line.next;
        if (line.kind == Line::Section) {
            const QByteArray name = folded(line.name.in(t));
            // current is reset before the duplicate check, so the entries under a repeated header
            // are skipped.
            current = -1;
            if (index_.contains(name))
                continue; // only the first section of the name counts
            current = qsizetype(sections_.size());
            index_.insert(name, current);
            Section &s = sections_.emplace_back();
            // next equals the content's end only when no '\n' follows, so a header that is the
            // last line needs a line end before any added keys.
            s.insertAt = line.next;
            s.insertNeedsLineEnd = line.next == line.content.end;
        } else if (line.kind == Line::Entry && current >= 0) {
            Section &s = sections_[std::size_t(current)];
            // Each entry moves insertAt past itself, so after parsing it lies after the section's
            // last entry.
            s.insertAt = line.next;
            s.insertNeedsLineEnd = line.next == line.content.end;
            QByteArray key = folded(line.name.in(t));
            // The line's end without its CR: what a whole read takes and a write replaces.
            qsizetype rawEnd = line.content.end;
            // Stopping before the CR lets a whole write keep the line's "\r\n"; the check against
            // value.begin keeps rawEnd from moving in front of the value.
            if (rawEnd > line.value.begin && t[rawEnd - 1] == '\r')
                --rawEnd;
            if (!s.keys.contains(key)) // only the first line of a key counts
                s.keys.insert(std::move(key), Key {line.value.begin, line.value.end, rawEnd, -1});
        }
    }
}

const Document::Section *Document::findSection(QByteArrayView section) const
{
    const auto it = index_.constFind(folded(section));
    return it == index_.cend() ? nullptr : &sections_[std::size_t(*it)];
}

bool Document::hasSection(QByteArrayView section) const
{
    return findSection(section) != nullptr;
}

std::optional<QByteArrayView> Document::lineValue(QByteArrayView section, QByteArrayView key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    const auto k = s->keys.constFind(folded(key));
    if (k == s->keys.cend())
        return std::nullopt;
    // An added key is looked up first, then a replacement of an original value, then the original
    // bytes up to rawEnd with trailing blanks.
    if (k->added >= 0)
        return QByteArrayView(s->addedKeys[std::size_t(k->added)].second);
    if (const auto r = replaced_.find(k->begin); r != replaced_.end())
        return QByteArrayView(r->second.second);
    return QByteArrayView(text_).sliced(k->begin, k->rawEnd - k->begin);
}

std::optional<QByteArray> Document::read(QByteArrayView section, QByteArrayView key) const
{
    const std::optional<QByteArrayView> raw = lineValue(section, key);
    if (!raw)
        return std::nullopt;
    // Without blanks around it, as a written value will read once it is in the file.
    const QByteArrayView value = unquoted(trimmed(*raw, {0, raw->size()}).in(*raw));
    // The cut comes after trimming and unquoting: a raw ` "3"  ` becomes `"3"` and then `3`.
    return value.first(std::min(value.size(), MaxValueLength)).toByteArray();
}

std::optional<QByteArray> Document::readWhole(QByteArrayView section, QByteArrayView key) const
{
    const std::optional<QByteArrayView> raw = lineValue(section, key);
    return raw ? std::optional(raw->toByteArray()) : std::nullopt;
}

void Document::write(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                     Extent extent)
{
    // Line breaks are removed before any lookup, so every path below stores the cleaned value.
    QByteArray clean = withoutLineBreaks(value);
    const QByteArray name = folded(section);
    auto it = index_.constFind(name);
    if (it == index_.cend()) {
        Section &added = sections_.emplace_back();
        // The section keeps the caller's spelling for its header, while index_ uses the folded
        // name.
        added.newName = section.toByteArray();
        it = index_.insert(name, qsizetype(sections_.size() - 1));
        newSections_.push_back(*it);
    }
    Section &s = sections_[std::size_t(*it)];
    QByteArray keyName = folded(key);
    const auto k = s.keys.constFind(keyName);
    if (k == s.keys.cend()) {
        // An added key gets zero offsets; only its index into addedKeys is used, and the key keeps
        // the caller's spelling.
        s.keys.insert(std::move(keyName), Key {0, 0, 0, qsizetype(s.addedKeys.size())});
        s.addedKeys.emplace_back(key.toByteArray(), std::move(clean));
    } else if (k->added >= 0) {
        s.addedKeys[std::size_t(k->added)].second = std::move(clean);
    } else {
        // A repeated write to the same value overwrites this entry, and the last write's extent
        // decides how much of the line is replaced.
        replaced_[k->begin] = {extent == Extent::Whole ? k->rawEnd : k->end, std::move(clean)};
    }
}

QByteArray Document::text() const
{
    auto appendKeys = [this](QByteArray &out, const Section &s) {
        for (const auto &[key, value] : s.addedKeys)
            out.append(key).append('=').append(value).append(eol_);
    };

    // Every change to the original bytes, in the order of the text: a replaced value, then the
    // keys added after a line (a value at the very end of the text comes before them).
    struct Change
    {
        qsizetype at;
        qsizetype end;
        int order;
        const QByteArray *value;
        const Section *section;
    };
    std::vector<Change> changes;
    changes.reserve(replaced_.size() + sections_.size());
    for (const auto &[begin, replacement] : replaced_)
        changes.push_back({begin, replacement.first, 0, &replacement.second, nullptr});
    for (const Section &s : sections_) {
        // Sections added by write are left out here; they are appended after the original text.
        if (s.newName.isNull() && !s.addedKeys.empty())
            changes.push_back({s.insertAt, s.insertAt, 1, nullptr, &s});
    }
    // At equal offsets a replacement goes before an insertion, as for "[a]\nk=1" with k set to 2
    // and j to 3: the value ends the text where j must go, giving "[a]\nk=2\nj=3\n".
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });

    QByteArray out;
    out.reserve(text_.size() + 1024);
    qsizetype at = 0;
    for (const Change &c : changes) {
        // Bytes between changes are copied unchanged; setting at to c.end skips a replaced value,
        // while an insertion skips nothing.
        out.append(QByteArrayView(text_).sliced(at, c.at - at));
        if (c.value) {
            out.append(*c.value);
        } else {
            if (c.section->insertNeedsLineEnd)
                out.append(eol_);
            appendKeys(out, *c.section);
        }
        at = c.end;
    }
    out.append(QByteArrayView(text_).sliced(at));

    // For "[a]\nk=1", adding section b first ends the last line, then adds a blank line because
    // that line has content: "[a]\nk=1\n\n[b]\n". An empty text gets neither.
    for (const qsizetype i : newSections_) {
        const Section &s = sections_[std::size_t(i)];
        if (!out.isEmpty() && !out.endsWith('\n'))
            out.append(eol_);
        if (lastLineHasContent(out))
            out.append(eol_); // a blank line between sections
        out.append('[').append(s.newName).append(']').append(eol_);
        appendKeys(out, s);
    }
    return out;
}

std::optional<QByteArray> read(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    // Each call parses the whole text again.
    return Document(text.toByteArray()).read(section, key);
}

QByteArray write(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                 QByteArrayView value)
{
    Document document(text.toByteArray());
    document.write(section, key, value);
    return document.text();
}

} // namespace profile
