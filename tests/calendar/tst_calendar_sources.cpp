// The user's calendars from where the settings say: files read again only when they changed,
// addresses fetched from a server on 127.0.0.1 with their limits, the kept copy when a fetch
// fails, and no secret of an address in what the user or a log is shown.
#include "core/calendar/calendar_sources.h"
#include "core/toolkit/file_names.h"
#include "core/toolkit/user_file.h"
#include "support/canned_http.h"
#include "support/child_process.h"
#include "support/ics_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QByteArray answer(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray redirectTo(const QByteArray &location)
{
    return answer("302 Found", "Location: " + location + "\r\n", {});
}

unsigned modeOf(const QString &path)
{
    struct stat status
    {
    };
    if (::stat(toolkit::pathBytes(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// The most memory this process has held since resetPeak, in bytes (Linux's VmHWM).
qint64 peakMemory()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 currentMemory()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak over from what the process holds now.
bool resetPeak()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The days of March 2025 with an event in it, to tell the calendars apart by their contents.
int eventDays(const events::Calendar &calendar, int year, int month)
{
    int days = 0;
    for (const QList<events::Event> &day :
         events::eventsOfMonth(calendar, year, month, QTimeZone("Asia/Tokyo")))
        days += day.isEmpty() ? 0 : 1;
    return days;
}

// A small HTTP server on 127.0.0.1 on a thread of its own, since a fetch blocks the thread that
// asks. Each path prefix has a canned answer; an answer marked silent is never sent and the
// connection is held open. Unknown paths get 404.
class CannedServer
{
public:
    struct Route
    {
        QByteArray answer;
        bool holdOpen = false; // after the answer (if any), keep the connection open
    };

    explicit CannedServer(QHash<QByteArray, Route> routes)
        : routes_(std::move(routes))
    {
        server_ = new QTcpServer;
        server_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            server_,
            [this] {
                QObject::connect(server_, &QTcpServer::newConnection, server_,
                                 [this] { accept(); });
                if (server_->listen(QHostAddress::LocalHost))
                    port_ = server_->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~CannedServer()
    {
        stop();
        QMetaObject::invokeMethod(
            server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    quint16 port() const { return port_; }
    QString base() const { return u"http://127.0.0.1:%1"_s.arg(port_); }

    // Stops listening and drops every connection: the address is unreachable from now on.
    void stop()
    {
        QMetaObject::invokeMethod(
            server_,
            [this] {
                server_->close();
                for (QTcpSocket *socket : server_->findChildren<QTcpSocket *>())
                    socket->abort();
            },
            Qt::BlockingQueuedConnection);
    }

    QList<QByteArray> requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            socket->setParent(server_);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->clear();
                {
                    QMutexLocker lock(&mutex_);
                    requests_ << head;
                }
                const QByteArray target = head.split(' ').value(1);
                Route route {answer("404 Not Found", "Content-Type: text/plain\r\n", "none")};
                qsizetype best = -1;
                for (auto it = routes_.cbegin(); it != routes_.cend(); ++it) {
                    if (target.startsWith(it.key()) && it.key().size() > best) {
                        best = it.key().size();
                        route = it.value();
                    }
                }
                socket->write(route.answer);
                if (!route.holdOpen)
                    socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QThread thread_;
    QTcpServer *server_ = nullptr;
    quint16 port_ = 0;
    const QHash<QByteArray, Route> routes_;
    mutable QMutex mutex_;
    QList<QByteArray> requests_;
};

// What no text shown for an address may hold: its path, query and userinfo.
const QStringList Secrets = {u"s3cretPath"_s, u"t0kenInQuery"_s, u"pa55word"_s, u"basic.ics"_s};
const QString SecretTail = u"/calendar/s3cretPath/private/basic.ics?token=t0kenInQuery&hl=ja"_s;

QString secretAddress(quint16 port, const QString &route)
{
    return u"http://reader:pa55word@127.0.0.1:%1%2%3"_s.arg(port).arg(route, SecretTail);
}

void verifyNoSecret(const events::Loaded &loaded)
{
    for (const QString &text :
         {events::problemMessage(loaded), events::problemLine(loaded), loaded.detail}) {
        for (const QString &secret : Secrets)
            QVERIFY2(!text.contains(secret), qPrintable(u"\"%1\" in: %2"_s.arg(secret, text)));
    }
}

} // namespace

namespace events {
// Names in a failing comparison.
char *toString(Problem problem)
{
    static const char *const names[]
        = {"None",        "Missing",  "NotAFile", "Unreadable",  "NotCalendar",
           "Unreachable", "TooLarge", "TimedOut", "BadRedirect", "Unusable"};
    return qstrdup(names[int(problem)]);
}
} // namespace events

class TestCalendarSources : public QObject
{
    Q_OBJECT

    std::unique_ptr<CannedServer> server_;

private Q_SLOTS:
    void initTestCase()
    {
        // Only 127.0.0.1 is spoken to, whatever proxy the machine has.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        const QByteArray overLimit(events::CalendarSizeLimit + 1, 'x');
        server_ = std::make_unique<CannedServer>(QHash<QByteArray, CannedServer::Route> {
            {"/cal",
             {answer("200 OK", "Content-Type: text/calendar; charset=utf-8\r\n",
                     icsfixture::bytes(u"company_holidays.ics"_s))}},
            {"/nameless",
             {answer("200 OK", "Content-Type: text/calendar\r\n",
                     icsfixture::bytes(u"birthday.ics"_s))}},
            {"/moved", {redirectTo("/cal/after-move.ics")}},
            {"/to-file", {redirectTo("file:///etc/passwd")}},
            {"/to-ftp", {redirectTo("ftp://127.0.0.1/cal.ics")}},
            {"/loop", {redirectTo("/loop/again")}},
            {"/page",
             {answer("200 OK", "Content-Type: text/html; charset=utf-8\r\n",
                     "<!DOCTYPE html><html><body>Sign in</body></html>")}},
            {"/empty", {answer("200 OK", "Content-Type: text/calendar\r\n", {})}},
            {"/announced",
             {"HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\nContent-Length: "
                  + QByteArray::number(events::CalendarSizeLimit + 1)
                  + "\r\n\r\nBEGIN:VCALENDAR\r\n",
              true}},
            {"/streamed",
             {"HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\nConnection: close\r\n\r\n"
              + overLimit}},
            {"/silent", {{}, true}},
            {"/steering",
             {answer("200 OK", "Content-Type: text/calendar\r\n",
                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                     "X-WR-CALNAME:\x1b]0;owned\x07\xe2\x80\xae\xe4\xbc\x9a\xe7\xa4\xbe\xc2\x9b"
                     "2J\x7f\r\n"
                     "BEGIN:VEVENT\r\nUID:a@b\r\nDTSTAMP:20250101T000000Z\r\n"
                     "DTSTART;VALUE=DATE:20250303\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
                     "END:VCALENDAR\r\n")}},
            {"/steering-page",
             {answer("200 OK", "Content-Type: text/html\x1b[2J\x1b[31m; charset=utf-8\r\n",
                     "<html></html>")}},
        });
        QVERIFY(server_->port() != 0);
    }
    void cleanupTestCase() { server_.reset(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<events::SourceKind>("kind");
        QTest::addColumn<QString>("name");
        using K = events::SourceKind;
        QTest::newRow("absolute path") << "/home/hana/予定/家族.ics" << K::File << "家族.ics";
        QTest::newRow("relative path") << "予定/家族.ics" << K::None << "家族.ics";
        QTest::newRow("a Qt resource is no file of the user's")
            << ":/pictures/a.ics" << K::None << "a.ics";
        QTest::newRow("empty") << "" << K::None << "";
        QTest::newRow("https") << "https://calendar.example.jp/private-abc/basic.ics" << K::Address
                               << "calendar.example.jp";
        QTest::newRow("http, with userinfo and port")
            << "http://me:secret@cal.example.jp:8080/x.ics?key=1" << K::Address << "cal.example.jp";
        QTest::newRow("webcal") << "webcal://ics.example.org/holidays.ics" << K::Address
                                << "ics.example.org";
        QTest::newRow("scheme in capitals")
            << "HTTPS://Cal.Example.JP/a.ics" << K::Address << "cal.example.jp";
        QTest::newRow("address with spaces around") << "  https://cal.example.jp/a.ics \n"
                                                    << K::Address << "cal.example.jp";
        QTest::newRow("address without host") << "https:///a.ics" << K::None << "予定表";
        // Mistyped addresses keep their secrets: only a host, else the word for any calendar.
        QTest::newRow("one slash after the scheme")
            << "https:/cal.example.jp/cal.ics?token=t0kenInQuery" << K::None << "予定表";
        QTest::newRow("no colon after the scheme")
            << "http//cal.example.jp/s3cretPath/cal.ics" << K::None << "予定表";
        QTest::newRow("webcal with one slash") << "webcal:/s3cretPath/a.ics" << K::None << "予定表";
        QTest::newRow("ftp: only its host is named")
            << "ftp://user:pw@files.example.jp/secret/a.ics" << K::None << "files.example.jp";
        QTest::newRow("file: address") << "file:///home/hana/a.ics" << K::None << "予定表";
    }
    void kinds()
    {
        QFETCH(QString, location);
        QFETCH(events::SourceKind, kind);
        QFETCH(QString, name);
        QCOMPARE(events::sourceKind(location), kind);
        QCOMPARE(events::fallbackName(location), name);
    }

    void fetchUrls_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("webcal is fetched as https")
            << "webcal://ics.example.org/a.ics?t=1" << QUrl(u"https://ics.example.org/a.ics?t=1"_s);
        QTest::newRow("webcals too") << "webcals://ics.example.org:8443/a.ics"
                                     << QUrl(u"https://ics.example.org:8443/a.ics"_s);
        QTest::newRow("https unchanged")
            << "https://cal.example.jp/a.ics" << QUrl(u"https://cal.example.jp/a.ics"_s);
        QTest::newRow("http unchanged")
            << "http://cal.example.jp/a.ics" << QUrl(u"http://cal.example.jp/a.ics"_s);
        QTest::newRow("a path is no address") << "/home/hana/a.ics" << QUrl();
        QTest::newRow("ftp is no address") << "ftp://files.example.jp/a.ics" << QUrl();
    }
    void fetchUrls()
    {
        QFETCH(QString, location);
        QFETCH(QUrl, url);
        QCOMPARE(events::fetchUrl(location), url);
    }

    // Each address carries a secret in its userinfo, path and query. The kept copy before the
    // fetch is another calendar (チーム): a good answer replaces it, a failure leaves it and
    // shows it.
    void fetch_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<events::Problem>("problem");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("name");
        using P = events::Problem;
        QTest::newRow("served") << "/cal" << P::None << ""
                                << "会社の休日";
        QTest::newRow("redirect to another path followed") << "/moved" << P::None << ""
                                                           << "会社の休日";
        QTest::newRow("redirect to file: refused") << "/to-file" << P::BadRedirect << "file"
                                                   << "チーム";
        QTest::newRow("redirect to ftp: refused") << "/to-ftp" << P::BadRedirect << "ftp"
                                                  << "チーム";
        QTest::newRow("endless redirects") << "/loop" << P::BadRedirect << "redirects"
                                           << "チーム";
        QTest::newRow("not found") << "/missing" << P::Unreachable << "HTTP 404"
                                   << "チーム";
        QTest::newRow("a web page") << "/page" << P::NotCalendar << "text/html"
                                    << "チーム";
        QTest::newRow("empty answer") << "/empty" << P::NotCalendar << ""
                                      << "チーム";
        QTest::newRow("over the limit announced") << "/announced" << P::TooLarge << ""
                                                  << "チーム";
        QTest::newRow("over the limit streamed") << "/streamed" << P::TooLarge << ""
                                                 << "チーム";
        QTest::newRow("never answers") << "/silent" << P::TimedOut << ""
                                       << "チーム";
    }
    void fetch()
    {
        QFETCH(QString, route);
        QFETCH(events::Problem, problem);
        QFETCH(QString, detail);
        QFETCH(QString, name);
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        // Short for the server that never answers; the others are answered (or refused for their
        // size) long before the limit, so they cannot come out as TimedOut.
        loader.setFetchTimeout(problem == events::Problem::TimedOut ? 500ms : 20s);
        const QString location = secretAddress(server_->port(), route);
        const QString kept = loader.keptCopyPath(location);
        QVERIFY(writeFile(kept, icsfixture::bytes(u"weekly_meeting.ics"_s)));
        const qsizetype asked = server_->requests().size();

        const QList<events::Loaded> loaded = loader.load({{location, true}}, true);
        QCOMPARE(loaded.size(), 1);
        const events::Loaded &l = loaded[0];
        QCOMPARE(l.source, (events::Source {location, true}));
        QCOMPARE(l.problem, problem);
        QVERIFY2(l.detail.contains(detail), qPrintable(l.detail));
        QCOMPARE(l.name, name);
        QVERIFY(l.calendar.ok);
        QVERIFY(l.readAt.isValid());
        // The address is asked for whole, saying who asks and what it wants.
        const QByteArray request = server_->requests().value(asked);
        QVERIFY2(request.startsWith("GET " + route.toUtf8() + "/calendar/s3cretPath/"),
                 request.constData());
        QVERIFY2(request.contains("?token=t0kenInQuery"), request.constData());
        QVERIFY2(request.contains("\r\nUser-Agent: Sorano/"), request.constData());
        QVERIFY2(request.contains("\r\nAccept: text/calendar\r\n"), request.constData());
        if (problem == events::Problem::None) {
            QVERIFY(!l.fromKeptCopy);
            QCOMPARE(fileBytes(kept), icsfixture::bytes(u"company_holidays.ics"_s));
            QCOMPARE(eventDays(l.calendar, 2025, 5), 5);
            QVERIFY(events::problemMessage(l).isEmpty());
            QVERIFY(events::problemLine(l).isEmpty());
        } else {
            QVERIFY(l.fromKeptCopy);
            QCOMPARE(fileBytes(kept), icsfixture::bytes(u"weekly_meeting.ics"_s));
            QVERIFY(eventDays(l.calendar, 2025, 3) > 0);
            // Dated by when the kept copy was fetched, not by this failure.
            QCOMPARE(l.readAt, QFileInfo(kept).lastModified());
            const QString message = events::problemMessage(l);
            QVERIFY2(message.contains(u"「チーム」"_s) && message.contains(u"127.0.0.1"_s),
                     qPrintable(message));
            QVERIFY2(message.contains(u"取得した内容を表示します"_s), qPrintable(message));
            const QString line = events::problemLine(l);
            QVERIFY2(line.startsWith(u"sorano: calendar \"チーム\""_s) && !line.contains(u'\n')
                         && line.contains(u"127.0.0.1"_s) && line.contains(u"copy fetched"_s),
                     qPrintable(line));
            QVERIFY(!kept.contains(u"s3cretPath"_s));
            verifyNoSecret(l);
        }
    }

    // What a server chose is shown without what would steer a terminal or turn the text: the
    // name of a calendar, the content type of a page.
    void serverTextShownPlain_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<events::Problem>("problem");
        QTest::newRow("calendar's name") << "/steering" << events::Problem::None;
        QTest::newRow("page's content type") << "/steering-page" << events::Problem::NotCalendar;
    }
    void serverTextShownPlain()
    {
        QFETCH(QString, route);
        QFETCH(events::Problem, problem);
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        events::Loaded l = loader.load({{server_->base() + route, false}}, true).value(0);
        QCOMPARE(l.problem, problem);
        if (problem == events::Problem::None) {
            QVERIFY(l.calendar.ok);
            QVERIFY2(l.name.contains(u"会社"_s), qPrintable(l.name));
            // The same name told as a problem, as a file's would be.
            l.problem = events::Problem::Unreachable;
        }
        const auto plain = [](const QString &text) {
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                if ((u < 0x20 && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F)
                    || u == 0x202E || u == 0x200F)
                    return false;
            }
            return true;
        };
        for (const QString &text :
             {l.name, events::problemMessage(l), events::problemLine(l), l.detail})
            QVERIFY2(plain(text), qPrintable(text.toUtf8().toPercentEncoding(" ")));
        QVERIFY(!events::problemLine(l).contains(u'\n'));
        if (problem == events::Problem::NotCalendar)
            QVERIFY2(l.detail.startsWith(u"text/html"_s), qPrintable(l.detail));
    }

    // The kept copy is as secret as the address: readable by the user alone, in a folder only
    // the user enters, narrowed when an earlier run left it wider. Another user of the machine,
    // whose home folder others may enter (Debian's 0755), cannot read it.
    void keptCopyIsPrivate()
    {
        QTemporaryDir home;
        QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
        const QString folder = home.filePath(u"cache/calendars"_s);
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(home.filePath(u"cache"_s)).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        events::CalendarLoader loader(folder);
        const QString location = secretAddress(server_->port(), u"/cal"_s);
        const QString kept = loader.keptCopyPath(location);
        // An earlier version's copy, readable by all: replaced by a private one.
        QVERIFY(writeFile(kept, icsfixture::bytes(u"weekly_meeting.ics"_s)));
        QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
        const mode_t was = ::umask(0);
        const events::Loaded l = loader.load({{location, false}}, true).value(0);
        ::umask(was);
        QCOMPARE(l.problem, events::Problem::None);
        QCOMPARE(fileBytes(kept), icsfixture::bytes(u"company_holidays.ics"_s));
        QCOMPARE(modeOf(kept), 0600u);
        QCOMPARE(modeOf(folder), 0700u);
        if (!testsupport::canActAsOtherUser())
            return;
        // Neither the folder nor the file lets another user in: each alone would refuse.
        for (const QString &open : {u"0700"_s, u"0755"_s}) {
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), open.toUInt(nullptr, 8)), 0);
            const std::optional<QString> seen = testsupport::asUnprivileged([&] {
                return QString::number(
                    int(toolkit::readUserFile(kept, toolkit::UserFileKind::Calendar).status));
            });
            QCOMPARE(seen, QString::number(int(toolkit::UserFile::Unreadable)));
        }
    }

    // The addresses of a load are fetched at once under one deadline: eight servers that never
    // answer take the time of one.
    void silentServersTogether()
    {
        std::vector<std::unique_ptr<CannedServer>> servers;
        QList<events::Source> sources;
        for (int i = 0; i < 8; ++i) {
            servers.push_back(std::make_unique<CannedServer>(
                QHash<QByteArray, CannedServer::Route> {{"/", {{}, true}}}));
            sources.append({servers.back()->base() + u"/silent.ics"_s, false});
        }
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        loader.setFetchTimeout(1500ms);
        QElapsedTimer clock;
        clock.start();
        const QList<events::Loaded> loaded = loader.load(sources, true);
        const qint64 took = clock.elapsed();
        qInfo("8 silent servers: %lld ms", took);
        QCOMPARE(loaded.size(), 8);
        for (const events::Loaded &l : loaded)
            QCOMPARE(l.problem, events::Problem::TimedOut);
        QVERIFY2(took < 3000, qPrintable(u"%1 ms"_s.arg(took)));
    }

    // A server that sends without end, as fast as it is read, costs the limit per address and
    // not what it sends: Qt's buffer is bounded and the body is dropped at the limit.
    void floodingServerBounded()
    {
        fixture::FloodingHttp flood;
        QList<events::Source> sources;
        for (int i = 0; i < 8; ++i)
            sources.append({flood.url(u"/flood/%1.ics"_s.arg(i)), false});
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        const qint64 before = currentMemory();
        if (!resetPeak() || before < 0)
            QSKIP("no /proc/self/clear_refs to measure the peak");
        const QList<events::Loaded> loaded = loader.load(sources, true);
        const qint64 peak = peakMemory();
        qInfo("flooding server: peak %lld MiB, %lld MiB before, %lld MiB sent", peak >> 20,
              before >> 20, flood.sent() >> 20);
        for (const events::Loaded &l : loaded)
            QCOMPARE(l.problem, events::Problem::TooLarge);
        QVERIFY2(peak - before < 200 * 1024 * 1024,
                 qPrintable(u"%1 MiB over %2 MiB"_s.arg((peak - before) >> 20).arg(before >> 20)));
    }

    // A calendar under a folder named in bytes that are not UTF-8 is found and read, and so is
    // its kept copy under such a cache folder.
    void foldersNotInUtf8()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/caf\xE9";
        QVERIFY(std::filesystem::create_directory(folder.toStdString()));
        const QByteArray ics = icsfixture::bytes(u"company_holidays.ics"_s);
        std::ofstream(folder.toStdString() + "/cal.ics", std::ios::binary)
            .write(ics.constData(), ics.size());
        const QString path = toolkit::pathFromBytes(folder + "/cal.ics");
        events::CalendarLoader loader(toolkit::pathFromBytes(folder + "/cache"));
        const QList<events::Loaded> loaded
            = loader.load({{path, false}, {server_->base() + u"/cal/x.ics"_s, false}}, true);
        QCOMPARE(loaded[0].problem, events::Problem::None);
        QCOMPARE(loaded[0].name, u"会社の休日"_s);
        QCOMPARE(eventDays(loaded[0].calendar, 2025, 5), 5);
        QCOMPARE(loaded[1].problem, events::Problem::None);
        events::CalendarLoader nextRun(toolkit::pathFromBytes(folder + "/cache"));
        const events::Loaded kept
            = nextRun.load({{server_->base() + u"/cal/x.ics"_s, false}}, false).value(0);
        QVERIFY(kept.fromKeptCopy);
        QCOMPARE(kept.name, u"会社の休日"_s);
        // QTemporaryDir lists in UTF-8 alone and would leave the folder behind.
        std::error_code error;
        std::filesystem::remove_all(folder.toStdString(), error);
    }

    // Without a kept copy a failure leaves the days empty, named by the host.
    void failureWithoutKeptCopy()
    {
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        const QString location = secretAddress(server_->port(), u"/page"_s);
        const events::Loaded l = loader.load({{location, false}}, true).value(0);
        QCOMPARE(l.problem, events::Problem::NotCalendar);
        QVERIFY(!l.calendar.ok);
        QVERIFY(!l.fromKeptCopy);
        QCOMPARE(l.name, u"127.0.0.1"_s);
        QVERIFY(!QFile::exists(loader.keptCopyPath(location)));
        QVERIFY2(events::problemMessage(l).contains(u"表示しません"_s),
                 qPrintable(events::problemMessage(l)));
        QVERIFY(events::problemLine(l).endsWith(u"its events are not shown"_s));
        verifyNoSecret(l);
    }

    void nameFromHostWhenCalendarHasNone()
    {
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        const events::Loaded l = loader.load({{server_->base() + u"/nameless"_s, false}}, true)[0];
        QCOMPARE(l.problem, events::Problem::None);
        QVERIFY(l.calendar.ok);
        QVERIFY(l.calendar.name.isEmpty());
        QCOMPARE(l.name, u"127.0.0.1"_s);
    }

    // A good fetch is kept: the loader serves it without the network until asked to fetch, a
    // new loader (the next run) finds it on disk, and when the server is gone the kept copy is
    // shown with the reason.
    void keptCopyWhenServerGone()
    {
        QTemporaryDir cache;
        CannedServer server({{"/cal",
                              {answer("200 OK", "Content-Type: text/calendar\r\n",
                                      icsfixture::bytes(u"company_holidays.ics"_s))}}});
        const QString location = secretAddress(server.port(), u"/cal"_s);
        const QString webcal = QString(location).replace(u"http://"_s, u"webcal://"_s);
        events::CalendarLoader loader(cache.path());
        const events::Loaded fetched = loader.load({{location, false}}, true)[0];
        QCOMPARE(fetched.problem, events::Problem::None);
        QCOMPARE(server.requests().size(), 1);

        const events::Loaded held = loader.load({{location, false}}, false)[0];
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(held.problem, events::Problem::None);
        QCOMPARE(held.name, u"会社の休日"_s);
        QCOMPARE(held.readAt, fetched.readAt);

        events::CalendarLoader nextRun(cache.path());
        const QList<events::Loaded> fromDisk
            = nextRun.load({{location, false}, {webcal, false}}, false);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(fromDisk[0].problem, events::Problem::None);
        QVERIFY(fromDisk[0].fromKeptCopy);
        QCOMPARE(fromDisk[0].name, u"会社の休日"_s);
        QCOMPARE(eventDays(fromDisk[0].calendar, 2025, 5), 5);
        // Nothing kept for that address yet: no calendar, nothing to complain of.
        QVERIFY(!fromDisk[1].calendar.ok);
        QCOMPARE(fromDisk[1].problem, events::Problem::None);
        QCOMPARE(fromDisk[1].name, u"127.0.0.1"_s);

        server.stop();
        for (events::CalendarLoader *l : {&loader, &nextRun}) {
            const events::Loaded gone = l->load({{location, true}}, true)[0];
            QCOMPARE(gone.problem, events::Problem::Unreachable);
            QVERIFY(gone.fromKeptCopy);
            QVERIFY(gone.calendar.ok);
            QCOMPARE(gone.name, u"会社の休日"_s);
            QCOMPARE(eventDays(gone.calendar, 2025, 5), 5);
            QVERIFY2(!gone.detail.isEmpty(), "the network's reason");
            verifyNoSecret(gone);
        }
    }

    // What a worker thread does: the loader made on one thread, used on another.
    void loadsOnWorkerThread()
    {
        QTemporaryDir cache;
        events::CalendarLoader loader(cache.path());
        const QString location = server_->base() + u"/cal/worker.ics"_s;
        QList<events::Loaded> loaded;
        for (int run = 0; run < 2; ++run) {
            std::unique_ptr<QThread> worker(QThread::create([&] {
                loaded = loader.load({{location, false}}, true);
            }));
            worker->start();
            QVERIFY(worker->wait(10'000));
            QCOMPARE(loaded.value(0).problem, events::Problem::None);
            QCOMPARE(loaded.value(0).name, u"会社の休日"_s);
        }
    }

    void files_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<events::Problem>("problem");
        QTest::addColumn<QString>("name");
        using P = events::Problem;
        QTest::newRow("calendar") << "calendar" << P::None << "会社の休日";
        QTest::newRow("missing") << "missing" << P::Missing << "cal.ics";
        QTest::newRow("folder") << "folder" << P::NotAFile << "cal.ics";
        QTest::newRow("fifo") << "fifo" << P::NotAFile << "cal.ics";
        QTest::newRow("link to a fifo") << "link to fifo" << P::NotAFile << "cal.ics";
        QTest::newRow("not a calendar") << "text" << P::NotCalendar << "cal.ics";
        QTest::newRow("empty") << "empty" << P::NotCalendar << "cal.ics";
        QTest::newRow("too large") << "large" << P::TooLarge << "cal.ics";
        QTest::newRow("unreadable") << "unreadable" << P::Unreadable << "cal.ics";
        QTest::newRow("rules cut short") << "hostile" << P::CutShort << "cal.ics";
    }
    void files()
    {
        QFETCH(QString, setup);
        QFETCH(events::Problem, problem);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"cal.ics"_s);
        if (setup == u"calendar") {
            QVERIFY(writeFile(path, icsfixture::bytes(u"company_holidays.ics"_s)));
        } else if (setup == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (setup == u"fifo" || setup == u"link to fifo") {
#ifdef Q_OS_UNIX
            const QString fifo = setup == u"fifo" ? path : dir.filePath(u"pipe"_s);
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            if (fifo != path)
                QVERIFY(QFile::link(fifo, path));
#else
            QSKIP("no FIFOs here");
#endif
        } else if (setup == u"text") {
            QVERIFY(writeFile(path, "予定\n1月6日 会議\n"));
        } else if (setup == u"empty") {
            QVERIFY(writeFile(path, {}));
        } else if (setup == u"hostile") {
            QVERIFY(writeFile(path,
                              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//JA\r\n"
                              "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20250301T000000Z\r\n"
                              "RRULE:FREQ=SECONDLY;COUNT=50000000\r\nSUMMARY:c\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n"));
        } else if (setup == u"large") {
            QVERIFY(writeFile(path,
                              "BEGIN:VCALENDAR\r\n" + QByteArray(events::CalendarSizeLimit, ' ')));
        } else if (setup == u"unreadable") {
            QVERIFY(writeFile(path, icsfixture::bytes(u"company_holidays.ics"_s)));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            // Root reads every file: the load runs as a user without that right.
            if (!testsupport::canRunUnprivileged())
                QSKIP("running as root without the test user (scripts/setup --test makes it)");
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            const std::optional<QString> seen = testsupport::asUnprivileged([&] {
                events::CalendarLoader loader(dir.filePath(u"cache"_s));
                const events::Loaded l = loader.load({{path, false}}, true).value(0);
                return QString::number(int(l.problem)) + u'\n' + l.detail + u'\n'
                    + events::problemLine(l);
            });
            QVERIFY2(seen.has_value(), "the child did not answer");
            const QStringList parts = seen->split(u'\n');
            QCOMPARE(parts.value(0).toInt(), int(problem));
            QCOMPARE(parts.value(1), QString::fromLocal8Bit(std::strerror(EACCES)));
            QVERIFY2(parts.value(2).startsWith(u"sorano: calendar \"cal.ics\": "_s)
                         && parts.value(2).contains(path),
                     qPrintable(parts.value(2)));
            return;
        }
        events::CalendarLoader loader(dir.filePath(u"cache"_s));
        QElapsedTimer clock;
        clock.start();
        const events::Loaded l = loader.load({{path, false}}, true).value(0);
        QVERIFY2(clock.elapsed() < 5000, "a pipe or a device was waited on");
        QCOMPARE(l.problem, problem);
        QCOMPARE(l.name, name);
        QCOMPARE(l.calendar.ok,
                 problem == events::Problem::None || problem == events::Problem::CutShort);
        QVERIFY(!l.fromKeptCopy);
        const QString message = events::problemMessage(l);
        const QString line = events::problemLine(l);
        if (problem == events::Problem::CutShort) {
            // Shown all the same, and told: how many series are shown only in part.
            QVERIFY2(message.startsWith(u"予定表「cal.ics」の繰り返しの予定のうち 1 件は"_s),
                     qPrintable(message));
            QCOMPARE(line,
                     u"sorano: calendar \"cal.ics\": 1 repeating events repeat too often and are "
                     "shown only in part"_s);
        } else if (problem == events::Problem::None) {
            QVERIFY(message.isEmpty() && line.isEmpty());
        } else {
            QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
            QVERIFY2(line.startsWith(u"sorano: calendar \"cal.ics\": "_s)
                         && line.contains(QDir::toNativeSeparators(path)),
                     qPrintable(line));
        }
    }

    // A file is read again when it changed, and only then.
    void changedFileReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"cal.ics"_s);
        QVERIFY(writeFile(path, icsfixture::bytes(u"company_holidays.ics"_s)));
        events::CalendarLoader loader(dir.filePath(u"cache"_s));
        const events::Loaded first = loader.load({{path, false}}, false)[0];
        QCOMPARE(first.name, u"会社の休日"_s);
        QCOMPARE(eventDays(first.calendar, 2025, 1), 3);

        const events::Loaded unchanged = loader.load({{path, true}}, false)[0];
        QCOMPARE(unchanged.readAt, first.readAt);
        QVERIFY(unchanged.calendar.data == first.calendar.data);
        QVERIFY(unchanged.source.daysOff);

        QVERIFY(writeFile(path, icsfixture::bytes(u"weekly_meeting.ics"_s)));
        const events::Loaded changed = loader.load({{path, false}}, false)[0];
        QCOMPARE(changed.problem, events::Problem::None);
        QCOMPARE(changed.name, u"チーム"_s);
        QCOMPARE(eventDays(changed.calendar, 2025, 1), 3);
        QCOMPARE(eventDays(changed.calendar, 2025, 5), 0);

        // The same size, only the time changed: still read again.
        QByteArray edited = icsfixture::bytes(u"weekly_meeting.ics"_s);
        edited.replace("X-WR-CALNAME:チーム", "X-WR-CALNAME:班会議");
        QCOMPARE(edited.size(), icsfixture::bytes(u"weekly_meeting.ics"_s).size());
        QVERIFY(writeFile(path, edited));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(loader.load({{path, false}}, false)[0].name, u"班会議"_s);

        QVERIFY(QFile::remove(path));
        const events::Loaded gone = loader.load({{path, false}}, false)[0];
        QCOMPARE(gone.problem, events::Problem::Missing);
        QVERIFY(!gone.calendar.ok);
    }

    // One Loaded per source, in order, whatever each is.
    void oneAnswerPerSource()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"cal.ics"_s);
        QVERIFY(writeFile(file, icsfixture::bytes(u"weekly_meeting.ics"_s)));
        events::CalendarLoader loader(dir.filePath(u"cache"_s));
        const QList<events::Source> sources = {{file, false},
                                               {u"calendar.ics"_s, true},
                                               {{}, false},
                                               {server_->base() + u"/cal"_s, true},
                                               {dir.filePath(u"none.ics"_s), false},
                                               {file, true},
                                               {server_->base() + u"/cal"_s, false}};
        const qsizetype asked = server_->requests().size();
        const QList<events::Loaded> loaded = loader.load(sources, true);
        // An address listed twice is fetched once.
        QCOMPARE(server_->requests().size(), asked + 1);
        QCOMPARE(loaded.size(), sources.size());
        for (qsizetype i = 0; i < sources.size(); ++i)
            QCOMPARE(loaded[i].source, sources[i]);
        using P = events::Problem;
        QCOMPARE(loaded[0].problem, P::None);
        QCOMPARE(loaded[1].problem, P::Unusable);
        QVERIFY(!events::problemMessage(loaded[1]).isEmpty());
        QCOMPARE(loaded[2].problem, P::None);
        QVERIFY(!loaded[2].calendar.ok);
        QCOMPARE(loaded[3].name, u"会社の休日"_s);
        QCOMPARE(loaded[4].problem, P::Missing);
        QCOMPARE(loaded[5].name, u"チーム"_s);
        QCOMPARE(loaded[6].name, u"会社の休日"_s);
    }
};

QTEST_GUILESS_MAIN(TestCalendarSources)
#include "tst_calendar_sources.moc"
