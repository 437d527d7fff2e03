/*
 * Turns each message between the program and its reader into a payload and back, and wraps
 * payloads in frames. Every payload begins with a kind byte and a version, written by encode and
 * checked by decode, which also rejects a payload that is damaged or has bytes left over. frame
 * puts a four-byte big-endian length before a payload; FrameReader gathers incoming bytes on the
 * program's side and hands out whole payloads.
 */
#include "core/calendar/reader_protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace events {

// Found by argument lookup from Qt's list streaming, so in the values' own namespace.
QDataStream &operator<<(QDataStream &s, const Source &v)
{
    return s << v.location << v.daysOff;
}

QDataStream &operator>>(QDataStream &s, Source &v)
{
    return s >> v.location >> v.daysOff;
}

QDataStream &operator<<(QDataStream &s, const Loaded &v)
{
    // The parsed calendar itself is not sent: only its ok flag, name and error cross, and the
    // problem goes as a fixed-width qint32.
    return s << v.source << v.calendar.ok << v.calendar.name << v.calendar.error << v.name
             << qint32(v.problem) << v.detail << v.fromKeptCopy << v.readAt;
}

QDataStream &operator>>(QDataStream &s, Loaded &v)
{
    qint32 problem = 0;
    s >> v.source >> v.calendar.ok >> v.calendar.name >> v.calendar.error >> v.name >> problem
        >> v.detail >> v.fromKeptCopy >> v.readAt;
    // A problem outside the enum's range marks the stream corrupt, so decode rejects the whole
    // payload.
    if (problem < int(Problem::None) || problem > int(Problem::CutShort))
        s.setStatus(QDataStream::ReadCorruptData);
    v.problem = Problem(problem);
    return s;
}

QDataStream &operator<<(QDataStream &s, const DayMarks &v)
{
    // more goes as qint32 so that both sides agree on its width.
    return s << v.off << v.marked << v.lines << qint32(v.more);
}

QDataStream &operator>>(QDataStream &s, DayMarks &v)
{
    qint32 more = 0;
    s >> v.off >> v.marked >> v.lines >> more;
    v.more = more;
    return s;
}

QDataStream &operator<<(QDataStream &s, const AgendaRow &v)
{
    return s << v.date << v.time << v.text << v.source;
}

QDataStream &operator>>(QDataStream &s, AgendaRow &v)
{
    return s >> v.date >> v.time >> v.text >> v.source;
}

namespace {

// Each payload starts with its kind and the stream's version, so that a reader of another build
// is told apart from a damaged stream.
enum Kind : quint8 { RequestKind = 1, QuestionKind = 2, LoadedKind = 11, AnswerKind = 12 };
constexpr quint16 Version = 1;
// Fixed so that both sides encode alike, whatever Qt each was built with.
constexpr auto StreamVersion = QDataStream::Qt_6_4;

template<typename Write> QByteArray encode(Kind kind, Write write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(StreamVersion);
    s << quint8(kind) << Version;
    write(s);
    return bytes;
}

// value read from payload when it is of kind, whole and undamaged.
template<typename T, typename Read>
std::optional<T> decode(const QByteArray &payload, Kind kind, Read read)
{
    QDataStream s(payload);
    s.setVersion(StreamVersion);
    quint8 k = 0;
    quint16 version = 0;
    s >> k >> version;
    // A wrong kind or version gives nothing before any value is read.
    if (s.status() != QDataStream::Ok || k != kind || version != Version)
        return std::nullopt;
    T value {};
    read(s, value);
    // The whole payload must be used: bytes left over count as damage.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return value;
}

} // namespace

QByteArray encodeRequest(const ReaderRequest &r)
{
    return encode(RequestKind, [&](QDataStream &s) {
        s << r.cacheFolder << r.fetch << r.fetchTimeoutMs << r.sources;
    });
}

QByteArray encodeQuestion(const MonthQuestion &q)
{
    return encode(QuestionKind,
                  [&](QDataStream &s) { s << qint32(q.year) << qint32(q.month) << q.agenda; });
}

QByteArray encodeLoaded(const QList<Loaded> &loaded)
{
    return encode(LoadedKind, [&](QDataStream &s) { s << loaded; });
}

QByteArray encodeAnswer(const MonthAnswer &a)
{
    return encode(AnswerKind, [&](QDataStream &s) {
        s << qint32(a.marks.year) << qint32(a.marks.month) << a.marks.days << a.agenda;
    });
}

std::optional<ReaderRequest> decodeRequest(const QByteArray &payload)
{
    return decode<ReaderRequest>(payload, RequestKind, [](QDataStream &s, ReaderRequest &r) {
        s >> r.cacheFolder >> r.fetch >> r.fetchTimeoutMs >> r.sources;
    });
}

std::optional<MonthQuestion> decodeQuestion(const QByteArray &payload)
{
    return decode<MonthQuestion>(payload, QuestionKind, [](QDataStream &s, MonthQuestion &q) {
        qint32 year = 0, month = 0;
        s >> year >> month >> q.agenda;
        q.year = year;
        q.month = month;
    });
}

std::optional<QList<Loaded>> decodeLoaded(const QByteArray &payload)
{
    return decode<QList<Loaded>>(payload, LoadedKind,
                                 [](QDataStream &s, QList<Loaded> &l) { s >> l; });
}

std::optional<MonthAnswer> decodeAnswer(const QByteArray &payload)
{
    return decode<MonthAnswer>(payload, AnswerKind, [](QDataStream &s, MonthAnswer &a) {
        qint32 year = 0, month = 0;
        s >> year >> month >> a.marks.days >> a.agenda;
        a.marks.year = year;
        a.marks.month = month;
    });
}

QByteArray frame(const QByteArray &payload)
{
    QByteArray bytes(4, Qt::Uninitialized);
    // A 10-byte payload gets the header 00 00 00 0A, 14 bytes in all.
    qToBigEndian(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

std::optional<QByteArray> FrameReader::next()
{
    if (damaged_ || buffer_.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // The stream cannot be found again after a bad length, so the buffer is thrown away and the
    // reader stays damaged.
    if (length > FrameLimit) {
        damaged_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // Too few bytes yet: the buffer is kept whole until the rest arrives.
    if (buffer_.size() < 4 + qsizetype(length))
        return std::nullopt;
    QByteArray payload = buffer_.mid(4, length);
    // Only the frame just taken is removed; bytes of the next frame stay.
    buffer_.remove(0, 4 + qsizetype(length));
    return payload;
}

} // namespace events
