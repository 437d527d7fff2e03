#include "settings/profile_file.h"

#include <algorithm>

namespace profile {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Names match byte for byte after folding ASCII letters; other bytes must be equal.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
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
    line.content = {begin, newline < 0 ? text.size() : newline};
    line.next = newline < 0 ? text.size() : newline + 1;

    const Span t = trimmed(text, line.content);
    if (t.isEmpty() || text[t.begin] == ';')
        return line;
    const QByteArrayView upToEnd = text.first(t.end);
    if (text[t.begin] == '[') {
        const qsizetype close = upToEnd.indexOf(']', t.begin + 1);
        if (close >= 0) {
            line.kind = Line::Section;
            line.name = trimmed(text, {t.begin + 1, close});
        }
        return line;
    }
    const qsizetype equals = upToEnd.indexOf('=', t.begin);
    if (equals >= 0) {
        line.kind = Line::Entry;
        line.name = trimmed(text, {t.begin, equals});
        line.value = trimmed(text, {equals + 1, t.end});
    }
    return line;
}

struct Found
{
    bool section = false; // the section exists
    bool entry = false; // the key exists in it
    Line line; // the key's line; else the section's last entry or its header
};

Found find(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    Found found;
    for (qsizetype at = 0; at < text.size();) {
        const Line line = lineAt(text, at);
        at = line.next;
        if (line.kind == Line::Section) {
            if (found.section)
                break; // only the first section of the name counts
            if (sameName(line.name.in(text), section)) {
                found.section = true;
                found.line = line;
            }
        } else if (found.section && line.kind == Line::Entry) {
            found.line = line;
            if (sameName(line.name.in(text), key)) {
                found.entry = true;
                break;
            }
        }
    }
    return found;
}

// New lines follow the text's own line ends.
QByteArrayView lineEnd(QByteArrayView text)
{
    const qsizetype newline = text.indexOf('\n');
    return newline > 0 && text[newline - 1] == '\r' ? QByteArrayView("\r\n") : QByteArrayView("\n");
}

bool lastLineHasContent(QByteArrayView text)
{
    const qsizetype end = text.endsWith('\n') ? text.size() - 1 : text.size();
    qsizetype begin = end;
    while (begin > 0 && text[begin - 1] != '\n')
        --begin;
    return !trimmed(text, {begin, end}).isEmpty();
}

} // namespace

std::optional<QByteArray> read(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    const Found found = find(text, section, key);
    if (!found.entry)
        return std::nullopt;
    const QByteArrayView value = found.line.value.in(text);
    return value.first(std::min(value.size(), MaxValueLength)).toByteArray();
}

QByteArray write(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                 QByteArrayView value)
{
    QByteArray clean = value.toByteArray();
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; },
        ' ');

    const Found found = find(text, section, key);
    QByteArray out;
    out.reserve(text.size() + section.size() + key.size() + clean.size() + 8);
    if (found.entry) {
        out.append(text.first(found.line.value.begin));
        out.append(clean);
        out.append(text.sliced(found.line.value.end));
        return out;
    }

    const QByteArrayView eol = lineEnd(text);
    qsizetype at = text.size();
    if (found.section) {
        at = found.line.next;
        out.append(text.first(at));
        if (found.line.next == found.line.content.end) // the text's last line, without a line end
            out.append(eol);
    } else {
        out.append(text);
        if (!text.isEmpty() && !text.endsWith('\n'))
            out.append(eol);
        if (lastLineHasContent(text))
            out.append(eol); // a blank line between sections
        out.append('[').append(section).append(']').append(eol);
    }
    out.append(key).append('=').append(clean).append(eol);
    out.append(text.sliced(at));
    return out;
}

} // namespace profile
