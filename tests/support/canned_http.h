// Small HTTP servers on 127.0.0.1 for the tests, each on a thread of its own (the test may be
// blocked waiting for a program it started): CannedHttp gives every request the same answer and
// can be stopped to see what a program does without it; FloodingHttp answers every request with
// an endless chunked body, as fast as the reader takes it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <memory>

namespace fixture {

// What every server here shares: a thread of its own, a free port on 127.0.0.1, a way to stop.
// A kind of server says how it answers a connection (serve) and calls listen() last in its
// constructor, once what serve reads is set.
class LocalHttp
{
public:
    virtual ~LocalHttp() { stop(); }
    LocalHttp(const LocalHttp &) = delete;
    LocalHttp &operator=(const LocalHttp &) = delete;

    // The address of a path on the server.
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }

    // Closes the port: later requests find nothing listening.
    void stop()
    {
        if (!thread_.isRunning())
            return;
        QMetaObject::invokeMethod(
            &context_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

protected:
    LocalHttp() = default;

    void listen()
    {
        thread_.start();
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                server_ = new QTcpServer();
                QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
                    while (QTcpSocket *socket = server_->nextPendingConnection())
                        serve(socket);
                });
                server_->listen(QHostAddress::LocalHost);
                port_ = server_->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }

    // Runs on the server's thread.
    virtual void serve(QTcpSocket *socket) = 0;

    QTcpServer *server_ = nullptr;

private:
    struct Context : QObject
    {
        explicit Context(QThread *t) { moveToThread(t); }
    };

    QThread thread_;
    Context context_ {&thread_};
    std::atomic<int> port_ {0};
};

// Every request gets the same answer.
class CannedHttp : public LocalHttp
{
public:
    // Starts serving body as content type on a free port.
    CannedHttp(QByteArray body, QByteArray contentType = "text/calendar; charset=utf-8")
        : body_(std::move(body))
        , type_(std::move(contentType))
    {
        listen();
    }
    ~CannedHttp() override { stop(); }

    int requests() const { return requests_; }

private:
    void serve(QTcpSocket *socket) override
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            request_ += socket->readAll();
            if (!request_.contains("\r\n\r\n"))
                return;
            request_.clear();
            ++requests_;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type_
                          + "\r\nContent-Length: " + QByteArray::number(body_.size())
                          + "\r\nConnection: close\r\n\r\n" + body_);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QByteArray body_, type_, request_;
    std::atomic<int> requests_ {0};
};

class FloodingHttp : public LocalHttp
{
public:
    FloodingHttp() { listen(); }
    ~FloodingHttp() override { stop(); }

    // All bytes of body sent so far, over every connection.
    qint64 sent() const { return sent_; }

private:
    // The next chunk goes out once the last has mostly left: the server's own buffer stays
    // small, so what grows is the reader's alone.
    static constexpr qint64 ChunkSize = 256 * 1024;

    void serve(QTcpSocket *socket) override
    {
        socket->setParent(server_);
        auto chunk = std::make_shared<QByteArray>(QByteArray::number(ChunkSize, 16) + "\r\n"
                                                  + QByteArray(ChunkSize, 'x') + "\r\n");
        auto started = std::make_shared<bool>(false);
        const auto more = [this, socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState
                   && socket->bytesToWrite() < ChunkSize) {
                socket->write(*chunk);
                sent_ += ChunkSize;
            }
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, started, more] {
            socket->readAll();
            if (*started)
                return;
            *started = true;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n");
            more();
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    std::atomic<qint64> sent_ {0};
};

} // namespace fixture
