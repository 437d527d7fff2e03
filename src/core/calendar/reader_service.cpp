/*
 * Serves the reader's side of the protocol: serveReader takes one request frame, loads the
 * calendars through CalendarLoader, writes the Loaded list, then answers each question frame
 * through answerMonth until its input ends. Frames are read by blocking on the input device and
 * written whole, then flushed at once.
 */
#include "core/calendar/reader_service.h"

#include "core/calendar/calendar_marks.h"
#include "core/calendar/calendar_sources.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace events {

namespace {

// Blocks until n bytes came or the stream ended; the bytes that came.
QByteArray readExactly(QIODevice &in, qint64 n)
{
    QByteArray bytes;
    while (bytes.size() < n) {
        const QByteArray part = in.read(n - bytes.size());
        // An empty read with nothing more arriving ends the wait; the short result tells the
        // caller the stream ended.
        if (part.isEmpty() && !in.waitForReadyRead(-1) && in.bytesAvailable() == 0)
            break;
        bytes += part;
    }
    return bytes;
}

// The next frame's payload; nothing when the stream ended or is damaged.
std::optional<QByteArray> readFrame(QIODevice &in)
{
    const QByteArray head = readExactly(in, 4);
    if (head.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(head.constData());
    // The same limit as FrameReader, checked before reading so that no huge length is waited for.
    if (length > FrameLimit)
        return std::nullopt;
    QByteArray payload = readExactly(in, length);
    if (payload.size() < qsizetype(length))
        return std::nullopt;
    return payload;
}

bool writeFrame(QIODevice &out, const QByteArray &payload)
{
    const QByteArray bytes = frame(payload);
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        // A failed or zero-length write means the program is no longer reading.
        if (n <= 0)
            return false;
        done += n;
    }
    // The program waits for this answer: nothing may hold it back.
    if (auto *file = qobject_cast<QFileDevice *>(&out))
        return file->flush();
    return true;
}

} // namespace

MonthAnswer answerMonth(const QList<Loaded> &loaded, const MonthQuestion &question,
                        const QTimeZone &zone)
{
    MonthAnswer answer;
    answer.marks.year = question.year;
    answer.marks.month = question.month;
    // Marks are built from every calendar with each source's days off; the agenda path below skips
    // calendars that did not read.
    if (!question.agenda) {
        QList<MarkingCalendar> calendars;
        for (const Loaded &l : loaded)
            calendars.append({l.calendar, l.source.daysOff});
        answer.marks = monthMarks(calendars, question.year, question.month, zone);
        return answer;
    }
    for (const Loaded &l : loaded) {
        if (!l.calendar.ok)
            continue;
        const QString source = withoutControls(l.name);
        const QList<QList<Event>> days
            = eventsOfMonth(l.calendar, question.year, question.month, zone);
        for (qsizetype d = 0; d < days.size(); ++d) {
            const QDate date(question.year, question.month, int(d) + 1);
            for (const Event &e : days[d]) {
                const QDateTime start = e.start.toTimeZone(zone);
                // A time is given only on the day the event starts in zone, and never for all-day
                // events: an event from 23:00 on the 3rd gives "23:00" there, and any row for it
                // on the 4th an empty time.
                const bool first = !e.allDay && start.date() == date;
                answer.agenda.append({date, first ? start.toString(u"HH:mm") : QString(),
                                      withoutControls(e.summary), source});
            }
        }
    }
    // Empty times sort before "HH:mm" times; the sort is stable and leaves out the source, so rows
    // equal in date, time and text stay in calendar order.
    std::stable_sort(answer.agenda.begin(), answer.agenda.end(),
                     [](const AgendaRow &a, const AgendaRow &b) {
                         return std::tie(a.date, a.time, a.text) < std::tie(b.date, b.time, b.text);
                     });
    return answer;
}

int serveReader(QIODevice &in, QIODevice &out)
{
    const std::optional<QByteArray> first = readFrame(in);
    const std::optional<ReaderRequest> request = first ? decodeRequest(*first) : std::nullopt;
    // Exit code 2 for a missing or wrong first frame and for a question that cannot be decoded; 0
    // when the program stops reading or closes the input.
    if (!request)
        return 2;
    CalendarLoader loader(request->cacheFolder);
    loader.setFetchTimeout(std::chrono::milliseconds(request->fetchTimeoutMs));
    const QList<Loaded> loaded = loader.load(request->sources, request->fetch);
    if (!writeFrame(out, encodeLoaded(loaded)))
        return 0;
    while (const std::optional<QByteArray> next = readFrame(in)) {
        const std::optional<MonthQuestion> question = decodeQuestion(*next);
        if (!question)
            return 2;
        if (!writeFrame(out, encodeAnswer(answerMonth(loaded, *question))))
            return 0;
    }
    return 0;
}

} // namespace events
