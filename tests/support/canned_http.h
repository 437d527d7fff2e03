// A small HTTP server on 127.0.0.1 for the tests, on a thread of its own (the test may be blocked
// waiting for a program it started): every request gets the same answer, and the server can be
// stopped to see what a program does without it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

namespace fixture {

class CannedHttp
{
public:
    // Starts serving body as content type on a free port.
    CannedHttp(QByteArray body, QByteArray contentType = "text/calendar; charset=utf-8")
        : body_(std::move(body))
        , type_(std::move(contentType))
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
    ~CannedHttp() { stop(); }
    CannedHttp(const CannedHttp &) = delete;
    CannedHttp &operator=(const CannedHttp &) = delete;

    // The address of a path on the server.
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    int requests() const { return requests_; }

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

private:
    struct Context : QObject
    {
        explicit Context(QThread *t) { moveToThread(t); }
    };

    void serve(QTcpSocket *socket)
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
    QThread thread_;
    Context context_ {&thread_};
    QTcpServer *server_ = nullptr;
    std::atomic<int> port_ {0};
    std::atomic<int> requests_ {0};
};

} // namespace fixture
