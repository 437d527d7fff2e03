// Other desktops: the freedesktop wallpaper portal, where the session offers it.
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <optional>

namespace wallpaper::desktop {

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString WallpaperInterface = QStringLiteral("org.freedesktop.portal.Wallpaper");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The desktop may ask the user first; give them time to answer.
constexpr int AnswerTimeoutMs = 120000;
// The SetWallpaperURI call itself must return within 10 seconds; only the user's later answer gets
// the two-minute wait.
constexpr int CallTimeoutMs = 10000;

// Waits for the Response signal of one portal request.
class ResponseWaiter : public QObject
{
    Q_OBJECT

public:
    // Empty until a Response arrives, which tells whether the answer came during the blocking call
    // or needs the wait below.
    std::optional<uint> code;
    QEventLoop loop;

public Q_SLOTS:
    // Only the response code is kept; results are ignored.
    void onResponse(uint response, const QVariantMap &results)
    {
        Q_UNUSED(results)
        code = response;
        loop.quit();
    }
};

class PortalWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("portal"); }

    // The portal has no fit of its own to set: the desktop behind it decides.
    SetResult setWallpaper(const QString &path, Fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return {false,
                    QStringLiteral("デスクトップのセッションバスに接続できません（%1）。")
                        .arg(bus.lastError().message())};
        }
        // The answer comes as a signal on a request object whose path follows from our bus
        // name and a token of ours; listening before the call means it cannot be missed.
        static std::atomic<int> counter = 0;
        // The counter gives each request a token not used before in this process, so requests
        // listen on different paths.
        const QString token = QStringLiteral("sorano%1").arg(++counter);
        // A unique bus name such as ":1.42" becomes "1_42": the leading colon is dropped and dots
        // become underscores, as in the portal's request path.
        QString sender = bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        QString request = ObjectPath + QStringLiteral("/request/") + sender + u'/' + token;
        ResponseWaiter waiter;
        listen(bus, request, &waiter);

        QDBusMessage call = QDBusMessage::createMethodCall(Service, ObjectPath, WallpaperInterface,
                                                           QStringLiteral("SetWallpaperURI"));
        const QVariantMap options {{QStringLiteral("handle_token"), token},
                                   {QStringLiteral("show-preview"), false},
                                   {QStringLiteral("set-on"), QStringLiteral("background")}};
        // The empty first argument is the parent window identifier, so the request is tied to no
        // window.
        call << QString() << fileUri(path) << options;
        const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
        // The listener is removed before returning, so the local waiter is not left connected once
        // it is destroyed.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            unlisten(bus, request, &waiter);
            return {false,
                    QStringLiteral("デスクトップのポータルが壁紙を受け付けませんでした（%1）。")
                        .arg(reply.errorMessage())};
        }
        // Portals older than the token convention pick their own request path.
        const QString given = reply.arguments().isEmpty()
            ? request
            : reply.arguments().constFirst().value<QDBusObjectPath>().path();
        // When the portal returns a different handle, listening moves to it before any wait.
        if (!given.isEmpty() && given != request) {
            unlisten(bus, request, &waiter);
            request = given;
            listen(bus, request, &waiter);
        }
        // A Response that came during the blocking call needs no wait. Otherwise the local loop
        // runs until onResponse quits it or two minutes pass.
        if (!waiter.code) {
            QTimer::singleShot(AnswerTimeoutMs, &waiter.loop, &QEventLoop::quit);
            waiter.loop.exec();
        }
        unlisten(bus, request, &waiter);
        if (!waiter.code)
            return {false,
                    QStringLiteral("デスクトップのポータルから時間内に応答がありませんでした。")};
        // Portal request codes: 0 success, 1 cancelled by the user; any other code is reported as
        // a plain failure.
        switch (*waiter.code) {
        case 0:
            return {true, {}};
        case 1:
            return {false, QStringLiteral("新しい壁紙はデスクトップで取り消されました。")};
        default:
            return {false, QStringLiteral("デスクトップのポータルが壁紙を設定できませんでした。")};
        }
    }

private:
    static void listen(QDBusConnection &bus, const QString &request, ResponseWaiter *waiter)
    {
        bus.connect(Service, request, RequestInterface, QStringLiteral("Response"), waiter,
                    SLOT(onResponse(uint, QVariantMap)));
    }
    static void unlisten(QDBusConnection &bus, const QString &request, ResponseWaiter *waiter)
    {
        bus.disconnect(Service, request, RequestInterface, QStringLiteral("Response"), waiter,
                       SLOT(onResponse(uint, QVariantMap)));
    }
};

} // namespace

// Reads the Wallpaper interface's version property with a 3-second limit. Any reply counts as
// offered; an error, a timeout or no bus means not.
bool portalOffersWallpaper()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        Service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << WallpaperInterface << QStringLiteral("version");
    return bus.call(get, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
}

std::unique_ptr<DesktopWallpaper> makePortalWallpaper()
{
    return std::make_unique<PortalWallpaper>();
}

} // namespace wallpaper::desktop

#include "portal_wallpaper.moc"
