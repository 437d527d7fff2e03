// The calendar reader's side of the conversation: the calendars read and fetched once, then a
// month's marks (and agenda) for each question, until the program closes the stream.
#pragma once

#include "core/calendar/calendar_problems.h"
#include "core/calendar/reader_protocol.h"

#include <QList>
#include <QTimeZone>

class QIODevice;

namespace events {

// Serves one program: reads its request from in, reads and fetches the calendars, writes what
// was read, then answers each month question until in ends. Returns the exit status: 0 when in
// ended, 2 when what came was no request or damaged.
int serveReader(QIODevice &in, QIODevice &out);

// The marks of a month, or its agenda when asked, from calendars as the loader read them.
MonthAnswer answerMonth(const QList<Loaded> &loaded, const MonthQuestion &question,
                        const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace events
