// What the program and its calendar reader (a process of its own) say to each other over the
// reader's standard input and output: length-prefixed frames of QDataStream values.
#pragma once

#include "core/calendar/calendar_problems.h"
#include "core/calendar/month_marks.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace events {

// What the reader is asked to read: sent once, first.
struct ReaderRequest
{
    QString cacheFolder; // where the last good copies of addresses are kept
    bool fetch = false; // fetch the addresses now, or serve them from what was kept
    qint64 fetchTimeoutMs = DefaultFetchTimeout.count(); // for all the fetches together
    QList<Source> sources;
};

// A month asked of the reader once the calendars are read: its marks, or with agenda its events
// one by one instead (the command line's list, which needs no marks).
struct MonthQuestion
{
    int year = 0;
    int month = 0;
    bool agenda = false;
};

// One event on one day, as the command line's agenda lists it.
struct AgendaRow
{
    QDate date;
    QString time; // "HH:mm" on the event's first day, empty for all-day events and later days
    QString text;
    QString source; // the calendar's name

    bool operator==(const AgendaRow &) const = default;
};

struct MonthAnswer
{
    MonthMarks marks; // the year and month alone when the agenda was asked
    QList<AgendaRow> agenda; // sorted by date, time (empty first), text
};

// A frame's payload, as one side writes it.
QByteArray encodeRequest(const ReaderRequest &request);
QByteArray encodeQuestion(const MonthQuestion &question);
// The calendars as read: each Loaded without its parsed calendar (ok, name and error kept).
QByteArray encodeLoaded(const QList<Loaded> &loaded);
QByteArray encodeAnswer(const MonthAnswer &answer);

// A payload read back; nothing when it is not that kind of frame or is damaged.
std::optional<ReaderRequest> decodeRequest(const QByteArray &payload);
std::optional<MonthQuestion> decodeQuestion(const QByteArray &payload);
std::optional<QList<Loaded>> decodeLoaded(const QByteArray &payload);
std::optional<MonthAnswer> decodeAnswer(const QByteArray &payload);

// The most one frame may hold: more is a damaged stream, never a calendar's answer.
inline constexpr qint64 FrameLimit = 64 * 1024 * 1024;

// payload with its length before it, ready to write.
QByteArray frame(const QByteArray &payload);

// Gathers bytes as they come and hands out whole frames.
class FrameReader
{
public:
    void append(const QByteArray &bytes) { buffer_ += bytes; }
    // The next whole frame's payload, or nothing yet. A length over FrameLimit makes the stream
    // damaged for good.
    std::optional<QByteArray> next();
    bool damaged() const { return damaged_; }

private:
    QByteArray buffer_;
    bool damaged_ = false;
};

} // namespace events
