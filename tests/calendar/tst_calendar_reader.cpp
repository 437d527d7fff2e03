// The calendar reader, a process of its own: what goes between it and the program, the answers
// it gives for real calendars, the limits it runs under, and a reader that fails or is ended.
#include "core/calendar/reader_client.h"
#include "core/calendar/reader_protocol.h"
#include "support/ics_fixtures.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Runs the test with SORANO_READER pointing at another program, then back.
class ReaderNamed
{
public:
    explicit ReaderNamed(const QString &program)
        : saved_(qgetenv("SORANO_READER"))
    {
        qputenv("SORANO_READER", QFile::encodeName(program));
    }
    ~ReaderNamed() { qputenv("SORANO_READER", saved_); }

private:
    QByteArray saved_;
};

QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

events::ReaderRequest filesRequest(const QTemporaryDir &cache)
{
    events::ReaderRequest r;
    r.cacheFolder = cache.path();
    r.sources = {{icsfixture::path(u"weekly_meeting.ics"_s), false},
                 {icsfixture::path(u"company_holidays.ics"_s), true}};
    return r;
}

bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TestCalendarReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each kind of frame comes back as it went, whole or split anywhere; a damaged one is
    // refused, and a length beyond the limit spoils the stream for good.
    void framesRoundTrip()
    {
        events::ReaderRequest request;
        request.cacheFolder = u"/tmp/キャッシュ"_s;
        request.fetch = true;
        request.fetchTimeoutMs = 1234;
        request.sources = {{u"https://example.org/a.ics?token=x"_s, true}, {u"/x/b.ics"_s, false}};
        events::Loaded loaded;
        loaded.source = request.sources[0];
        loaded.name = u"会社"_s;
        loaded.problem = events::Problem::TimedOut;
        loaded.detail = u"15000 ms"_s;
        loaded.fromKeptCopy = true;
        loaded.readAt = QDateTime(QDate(2026, 12, 1), QTime(9, 30), QTimeZone::utc());
        loaded.calendar.ok = true;
        events::MonthAnswer answer;
        answer.marks.year = 2026;
        answer.marks.month = 12;
        answer.marks.days.resize(31);
        answer.marks.days[22] = {true, false, {u"10:00 会議"_s}, 7};
        answer.agenda = {{QDate(2026, 12, 23), u"10:00"_s, u"会議"_s, u"会社"_s}};

        QByteArray stream = events::frame(events::encodeRequest(request))
            + events::frame(events::encodeQuestion({2026, 12, true}))
            + events::frame(events::encodeLoaded({loaded}))
            + events::frame(events::encodeAnswer(answer));
        events::FrameReader frames;
        QList<QByteArray> payloads;
        // A byte at a time: a pipe hands over whatever it has.
        for (const char c : stream) {
            frames.append(QByteArray(1, c));
            while (std::optional<QByteArray> p = frames.next())
                payloads << *p;
        }
        QCOMPARE(payloads.size(), 4);
        const auto r = events::decodeRequest(payloads[0]);
        QVERIFY(r);
        QCOMPARE(r->sources, request.sources);
        QCOMPARE(r->cacheFolder, request.cacheFolder);
        QCOMPARE(r->fetchTimeoutMs, 1234);
        QVERIFY(r->fetch);
        const auto q = events::decodeQuestion(payloads[1]);
        QVERIFY(q && q->year == 2026 && q->month == 12 && q->agenda);
        const auto l = events::decodeLoaded(payloads[2]);
        QVERIFY(l && l->size() == 1);
        QCOMPARE(l->at(0).name, loaded.name);
        QCOMPARE(l->at(0).problem, loaded.problem);
        QCOMPARE(l->at(0).readAt, loaded.readAt);
        QVERIFY(l->at(0).fromKeptCopy && l->at(0).calendar.ok);
        const auto a = events::decodeAnswer(payloads[3]);
        QVERIFY(a);
        QCOMPARE(a->marks, answer.marks);
        QCOMPARE(a->agenda, answer.agenda);

        // Another kind, a cut payload and trailing bytes are no answer.
        QVERIFY(!events::decodeAnswer(payloads[2]));
        QVERIFY(!events::decodeAnswer(payloads[3].chopped(1)));
        QVERIFY(!events::decodeAnswer(payloads[3] + '\0'));

        events::FrameReader spoiled;
        spoiled.append(QByteArray::fromHex("7fffffff") + "x");
        QVERIFY(!spoiled.next());
        QVERIFY(spoiled.damaged());
        spoiled.append(events::frame("ok"));
        QVERIFY(!spoiled.next());
    }

    // The real reader over two files: names, marks (the company's days off, the meeting's bar)
    // and the month's agenda, sorted by date, time and text.
    void readsCalendars()
    {
        QTemporaryDir cache;
        const events::ReadResult read
            = events::readNow(filesRequest(cache), {{2025, 1, false}, {2025, 1, true}});
        QCOMPARE(read.failure, events::ReaderFailure::None);
        QCOMPARE(read.loaded.size(), 2);
        QCOMPARE(read.loaded[0].name, u"チーム"_s);
        QCOMPARE(read.loaded[0].problem, events::Problem::None);
        QCOMPARE(read.answers.size(), 2);
        const events::MonthMarks &marks = read.answers[0].marks;
        QCOMPARE(marks.year, 2025);
        QCOMPARE(marks.days.size(), 31);
        QVERIFY(marks.days[1].off); // the 2nd, a company day off
        QVERIFY(marks.days[5].marked); // the 6th, the meeting
        QVERIFY(!marks.days[12].marked); // the 13th, the meeting left out
        QVERIFY(read.answers[0].agenda.isEmpty());

        const QList<events::AgendaRow> &agenda = read.answers[1].agenda;
        QVERIFY(!agenda.isEmpty());
        QVERIFY(std::is_sorted(agenda.cbegin(), agenda.cend(), [](const auto &a, const auto &b) {
            return std::tie(a.date, a.time, a.text) < std::tie(b.date, b.time, b.text);
        }));
        QVERIFY(agenda.contains(
            events::AgendaRow {QDate(2025, 1, 6), u"10:00"_s, u"定例会議"_s, u"チーム"_s}));
        QVERIFY(agenda.contains(
            events::AgendaRow {QDate(2025, 1, 22), u"15:00"_s, u"定例会議"_s, u"チーム"_s}));
        for (const events::AgendaRow &row : agenda)
            QVERIFY2(row.date != QDate(2025, 1, 13) || row.source != u"チーム"_s,
                     "the excluded meeting is listed");
    }

    // A reader that is not there, that answers nonsense or ends without a word is a failure of
    // its own kind, never an answer.
    void readerFailures_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<events::ReaderFailure>("failure");
        QTest::newRow("missing") << QByteArray() << events::ReaderFailure::Missing;
        QTest::newRow("echoes what it is told")
            << QByteArray("#!/bin/sh\nexec cat\n") << events::ReaderFailure::Damaged;
        QTest::newRow("ends at once")
            << QByteArray("#!/bin/sh\nexit 0\n") << events::ReaderFailure::Ended;
        QTest::newRow("killed") << QByteArray("#!/bin/sh\nkill -KILL $$\n")
                                << events::ReaderFailure::Ended;
    }

    void readerFailures()
    {
        QFETCH(QByteArray, program);
        QFETCH(events::ReaderFailure, failure);
        QTemporaryDir dir;
        const ReaderNamed named(program.isEmpty() ? dir.filePath(u"no-such-reader"_s)
                                                  : script(dir, u"reader"_s, program));
        const events::ReadResult read = events::readNow(filesRequest(dir), {{2025, 1, false}});
        QCOMPARE(read.failure, failure);
        QVERIFY(read.loaded.isEmpty() && read.answers.isEmpty());
        QVERIFY(!events::readerFailureMessage(failure).isEmpty());
        QVERIFY(events::readerFailureLine(failure).startsWith(u"sorano: "_s));
    }

    // The kernel holds the reader to its limits: processor time, memory, files, no core.
    void readerRunsUnderLimits()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(u"limits"_s);
        const ReaderNamed named(script(dir, u"reader"_s,
                                       "#!/bin/sh\nulimit -t > '" + QFile::encodeName(out)
                                           + "'\nulimit -d >> '" + QFile::encodeName(out)
                                           + "'\nulimit -f >> '" + QFile::encodeName(out)
                                           + "'\nulimit -c >> '" + QFile::encodeName(out) + "'\n"));
        (void)events::readNow(filesRequest(dir), {});
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], "60");
#if !defined(__SANITIZE_ADDRESS__)
        QCOMPARE(lines[1], QByteArray::number(1024 * 1024)); // KiB
#endif
        QCOMPARE(lines[2], QByteArray::number(64 * 1024 * 2)); // blocks of 512 bytes
        QCOMPARE(lines[3], "0");
    }

    // The window's reader: answers months asked before and after it has read; ended while it
    // waits on a server that never answers, its process is gone at once.
    void windowReader()
    {
        QTemporaryDir cache;
        events::ReaderProcess reader(filesRequest(cache));
        QList<events::Loaded> loaded;
        QList<events::MonthAnswer> answers;
        reader.onLoaded = [&](const QList<events::Loaded> &l) {
            loaded = l;
        };
        reader.onAnswer = [&](const events::MonthAnswer &a) {
            answers << a;
        };
        bool failed = false;
        reader.onFailed = [&](events::ReaderFailure) {
            failed = true;
        };
        reader.ask({2025, 1, false});
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10000);
        QCOMPARE(loaded.size(), 2);
        reader.ask({2025, 2, false});
        reader.ask({2025, 3, false});
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10000);
        QCOMPARE(answers[1].marks.month, 2);
        QCOMPARE(answers[2].marks.month, 3);
        QVERIFY(!failed);

        QTcpServer silent; // takes connections and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        events::ReaderRequest request;
        request.cacheFolder = cache.path();
        request.fetch = true;
        request.sources = {{u"http://127.0.0.1:%1/cal.ics"_s.arg(silent.serverPort()), false}};
        qint64 pid = 0;
        {
            events::ReaderProcess waiting(request);
            const auto *process = waiting.findChild<QProcess *>();
            QVERIFY(process);
            pid = process->processId();
            QVERIFY(processAlive(pid));
            QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 5000);
        }
        QVERIFY(!processAlive(pid));
    }
};

QTEST_GUILESS_MAIN(TestCalendarReader)
#include "tst_calendar_reader.moc"
