/*
 * Runs sorano-reader as a child process in two ways: readNow starts it, writes the request and
 * every question at once, closes its input and blocks until all answers come, while ReaderProcess
 * keeps it running and handles frames as its output signals arrive. Both send the request frame
 * first and expect one Loaded frame before any month answer, each answer matching one question in
 * the order asked. A deadline or a single-shot timer bounds the wait. Any failure throws away what
 * came, ends the process and is reported once.
 */
#include "core/calendar/reader_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace events {

namespace {

constexpr auto ReaderName = "sorano-reader";

// Started with nothing on its command line: the addresses (which may hold secrets) go through
// its standard input, where no other user can read them.
bool startReader(QProcess &process)
{
    // An empty path means no reader was found, which callers report as Missing.
    const QString program = readerProgram();
    if (program.isEmpty())
        return false;
    process.setProgram(program);
    process.setArguments({});
    // Its standard error is thrown away, so only frames come back on standard output.
    process.setStandardErrorFile(QProcess::nullDevice());
    // Limits are set before start, since they are applied while the child is being created.
    limitReaderProcess(process);
    process.start(QIODevice::ReadWrite | QIODevice::Unbuffered);
    // Five seconds to start; a reader that does not start is reported as Missing, like an absent
    // program.
    return process.waitForStarted(5000);
}

} // namespace

namespace {

// Each failure as the window tells it (after its first line) and as the command line does.
struct FailureWords
{
    ReaderFailure failure;
    const char16_t *why;
    const char *line;
};

// Searched by wordsFor; None has no entry, so its message and line are empty strings.
constexpr FailureWords Failures[] = {
    {ReaderFailure::Missing,
     u"予定表を読むプログラム sorano-reader が見つかりません。Sorano を入れ直してください。",
     "the calendar reader sorano-reader is not installed beside the program"},
    {ReaderFailure::Ended,
     u"予定表を読む処理が途中で終わりました（予定表が大きすぎるか、壊れている可能性があります）。",
     "the calendar reader ended before it answered (a calendar too large or damaged?)"},
    {ReaderFailure::TimedOut, u"予定表を読む処理が時間内に終わりませんでした。",
     "the calendar reader did not answer in time"},
    {ReaderFailure::Damaged, u"予定表を読む処理から正しい答えが返りませんでした。",
     "the calendar reader gave no proper answer"},
};

const FailureWords *wordsFor(ReaderFailure failure)
{
    for (const FailureWords &w : Failures) {
        if (w.failure == failure)
            return &w;
    }
    return nullptr;
}

} // namespace

QString readerFailureMessage(ReaderFailure failure)
{
    const FailureWords *w = wordsFor(failure);
    // The window's first line, then the reason after a CRLF.
    return w ? QStringLiteral("予定表を読み込めませんでした。\r\n") + QString::fromUtf16(w->why)
             : QString();
}

QString readerFailureLine(ReaderFailure failure)
{
    const FailureWords *w = wordsFor(failure);
    return w ? QStringLiteral("sorano: the calendars cannot be read: ") + QLatin1String(w->line)
             : QString();
}

QString readerProgram()
{
    // Tests run from folders of their own and name the reader they built.
    if (const QString named = qEnvironmentVariable("SORANO_READER"); !named.isEmpty())
        return named;
    const QString here = QCoreApplication::applicationDirPath();
    // Looks in the program's own folder first, then along SORANO_READER_FROM_BIN from it, with its
    // .. steps cleaned out.
    QString found = QStandardPaths::findExecutable(QLatin1String(ReaderName), {here});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            QLatin1String(ReaderName),
            {QDir::cleanPath(QDir(here).filePath(QStringLiteral(SORANO_READER_FROM_BIN)))});
    return found;
}

qint64 readerLoadLimitMs(qint64 fetchTimeoutMs)
{
    // Reading what came (at most the size limit of each calendar) is the rest.
    return fetchTimeoutMs + ReaderAnswerLimitMs;
}

ReadResult readNow(const ReaderRequest &request, const QList<MonthQuestion> &questions)
{
    ReadResult result;
    QProcess process;
    if (!startReader(process)) {
        result.failure = ReaderFailure::Missing;
        return result;
    }
    // The request and every question go out together; the reader takes them in order and answers
    // in the same order.
    QByteArray said = frame(encodeRequest(request));
    for (const MonthQuestion &q : questions)
        said += frame(encodeQuestion(q));
    process.write(said);
    // The reader ends once it has answered everything.
    process.closeWriteChannel();

    // One answer limit per question on top of the load limit: a 10 000 ms fetch timeout and three
    // questions give 10 000 + 30 000 + 90 000 = 130 000 ms.
    const QDeadlineTimer deadline(readerLoadLimitMs(request.fetchTimeoutMs)
                                  + ReaderAnswerLimitMs * questions.size());
    FrameReader frames;
    bool loaded = false;
    // Frames already gathered are used before the deadline or the process's end is checked, so an
    // answer that arrived in time is not lost; the first frame must be the Loaded list, each later
    // one an answer.
    while (!loaded || result.answers.size() < questions.size()) {
        if (std::optional<QByteArray> payload = frames.next()) {
            if (!loaded) {
                std::optional<QList<Loaded>> l = decodeLoaded(*payload);
                if (!l) {
                    result.failure = ReaderFailure::Damaged;
                    break;
                }
                result.loaded = std::move(*l);
                loaded = true;
            } else {
                std::optional<MonthAnswer> a = decodeAnswer(*payload);
                if (!a) {
                    result.failure = ReaderFailure::Damaged;
                    break;
                }
                result.answers.append(std::move(*a));
            }
            continue;
        }
        if (frames.damaged()) {
            result.failure = ReaderFailure::Damaged;
            break;
        }
        if (deadline.hasExpired()) {
            result.failure = ReaderFailure::TimedOut;
            break;
        }
        // The process has ended with nothing left to read while answers are still owed.
        if (process.bytesAvailable() == 0 && process.state() == QProcess::NotRunning) {
            result.failure = ReaderFailure::Ended;
            break;
        }
        // Waits at most one second at a time, so the deadline and the process's state are checked
        // again.
        if (process.bytesAvailable() > 0
            || process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000))))
            frames.append(process.readAll());
    }
    // A failed run keeps no partial results: the caller sees only the failure.
    if (result.failure != ReaderFailure::None) {
        result.loaded.clear();
        result.answers.clear();
        process.kill();
    }
    // A reader that does not end within two seconds is killed and given one more second.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(1000);
    }
    return result;
}

ReaderProcess::ReaderProcess(const ReaderRequest &request, QObject *parent)
    : QObject(parent)
    , process_(new QProcess(this))
    , watch_(new QTimer(this))
    , loadLimitMs_(readerLoadLimitMs(request.fetchTimeoutMs))
{
    // One timer serves both limits: the load limit until the Loaded frame comes, then the answer
    // limit for the oldest unanswered question.
    watch_->setSingleShot(true);
    connect(watch_, &QTimer::timeout, this, [this] { fail(ReaderFailure::TimedOut); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &ReaderProcess::received);
    // Output still waiting is handled first; then the end is reported as Ended, which fail ignores
    // when a failure was already reported.
    connect(process_, &QProcess::finished, this, [this] {
        received();
        fail(ReaderFailure::Ended);
    });
    if (!startReader(*process_)) {
        // Told once the caller has had the chance to set the callbacks.
        QTimer::singleShot(0, this, [this] { fail(ReaderFailure::Missing); });
        return;
    }
    process_->write(frame(encodeRequest(request)));
    watch_->start(int(loadLimitMs_));
}

ReaderProcess::~ReaderProcess()
{
    // Disconnected first so that the kill below brings no finished signal into fail or the
    // callbacks during destruction.
    process_->disconnect(this);
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void ReaderProcess::ask(const MonthQuestion &question)
{
    // Nothing is sent after a failure, since onFailed has already been called.
    if (failed_)
        return;
    process_->write(frame(encodeQuestion(question)));
    // Starts the answer limit only for the first outstanding question once loading is done; before
    // that the load limit still runs, and otherwise the timer already covers an earlier question.
    if (waiting_++ == 0 && loaded_)
        watch_->start(int(ReaderAnswerLimitMs));
}

void ReaderProcess::received()
{
    if (failed_)
        return;
    // A frame may arrive split over several signals, or several frames in one, so bytes are
    // gathered before any frame is taken.
    frames_.append(process_->readAllStandardOutput());
    while (std::optional<QByteArray> payload = frames_.next()) {
        if (!loaded_) {
            const std::optional<QList<Loaded>> loaded = decodeLoaded(*payload);
            if (!loaded)
                return fail(ReaderFailure::Damaged);
            loaded_ = true;
            // The load limit ends here: questions asked meanwhile now get the answer limit, or the
            // timer stops if none are waiting.
            if (waiting_ > 0)
                watch_->start(int(ReaderAnswerLimitMs));
            else
                watch_->stop();
            if (onLoaded)
                onLoaded(*loaded);
            continue;
        }
        const std::optional<MonthAnswer> answer = decodeAnswer(*payload);
        if (!answer)
            return fail(ReaderFailure::Damaged);
        // Each answer restarts the limit for the next one still owed, so slow but steady answers
        // are not cut off.
        if (--waiting_ > 0)
            watch_->start(int(ReaderAnswerLimitMs));
        else
            watch_->stop();
        if (onAnswer)
            onAnswer(*answer);
        // If a failure was reported while onAnswer ran, the frames still gathered are dropped, so
        // nothing follows onFailed.
        if (failed_)
            return;
    }
    if (frames_.damaged())
        fail(ReaderFailure::Damaged);
}

void ReaderProcess::fail(ReaderFailure failure)
{
    if (failed_)
        return;
    // Set before the kill so that its finished signal, or any call back into fail, does nothing
    // more.
    failed_ = true;
    watch_->stop();
    process_->disconnect(this);
    if (process_->state() != QProcess::NotRunning)
        process_->kill();
    if (onFailed)
        onFailed(failure);
}

} // namespace events
