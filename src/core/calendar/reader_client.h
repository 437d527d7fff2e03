// The program's side of the calendar reader: starts sorano-reader under limits on its memory and
// processor time, hands it the stored calendars and gets plain marks and events back.
#pragma once

#include "core/calendar/reader_protocol.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QProcess;
class QTimer;

namespace events {

// Why the reader gave no answer.
enum class ReaderFailure { None, Missing, Ended, TimedOut, Damaged };

// The window's message (Japanese) and the command line's line (English) for a failure.
QString readerFailureMessage(ReaderFailure failure);
QString readerFailureLine(ReaderFailure failure);

// The reader's executable: beside the program (the build tree, a portable copy), else where the
// installed tree keeps it (<prefix>/libexec/sorano). Empty when neither is there. SORANO_READER
// names another (the tests').
QString readerProgram();

// The longest the reader may take to read and fetch (the fetch's own deadline and time to read
// what came) and to answer a month.
qint64 readerLoadLimitMs(qint64 fetchTimeoutMs);
inline constexpr qint64 ReaderAnswerLimitMs = 30'000;

// What one run of the reader gave.
struct ReadResult
{
    ReaderFailure failure = ReaderFailure::None;
    QList<Loaded> loaded;
    QList<MonthAnswer> answers; // in the order asked
};

// Runs the reader for request, asks it questions and waits for everything (the command line, the
// dialog's check of a new file); the reader ends when it has answered.
ReadResult readNow(const ReaderRequest &request, const QList<MonthQuestion> &questions);

// One reader kept running for the window: it reads once, then answers months as they are asked.
// Answers and failures come through the callbacks on the owner's thread; a stuck reader is
// ended after its limit. Destroying it ends the reader at once.
class ReaderProcess : public QObject
{
public:
    explicit ReaderProcess(const ReaderRequest &request, QObject *parent = nullptr);
    ~ReaderProcess() override;

    void ask(const MonthQuestion &question);

    std::function<void(const QList<Loaded> &)> onLoaded;
    std::function<void(const MonthAnswer &)> onAnswer;
    std::function<void(ReaderFailure)> onFailed; // called once; nothing comes after it

private:
    void received();
    void fail(ReaderFailure failure);
    void armWatch();

    QProcess *process_ = nullptr;
    QTimer *watch_ = nullptr;
    FrameReader frames_;
    qint64 loadLimitMs_ = 0;
    bool loaded_ = false;
    int waiting_ = 0; // questions not answered yet
    bool failed_ = false;
};

// Puts the limits on the reader's process before it runs (memory, processor time, no core
// file, ended with its parent). One file per platform.
void limitReaderProcess(QProcess &process);

} // namespace events
