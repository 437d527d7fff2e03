// XFCE: the desktop's settings channel, through the settings daemon xfconfd on D-Bus.
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/fresh_copy.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>

#include <atomic>

namespace wallpaper::desktop {

namespace {

const QString Service = QStringLiteral("org.xfce.Xfconf");
const QString ObjectPath = QStringLiteral("/org/xfce/Xfconf");
const QString Interface = QStringLiteral("org.xfce.Xfconf");
const QString Channel = QStringLiteral("xfce4-desktop");
// 3 is "Stretched": the whole picture with its calendar.
constexpr int StretchedStyle = 3;
// 5 is "Zoomed": one to one for a file of the screen's own size.
constexpr int ZoomedStyle = 5;
constexpr int CallTimeoutMs = 10000;

// A connection of our own to the session bus for one wallpaper change, opened from the
// session's address as it is now, and closed again.
class SessionConnection
{
public:
    SessionConnection()
        : m_name(QStringLiteral("sorano-xfconf-%1").arg(++counter()))
        , m_bus(open(m_name))
    { }
    ~SessionConnection() { QDBusConnection::disconnectFromBus(m_name); }
    SessionConnection(const SessionConnection &) = delete;
    SessionConnection &operator=(const SessionConnection &) = delete;

    QDBusConnection &bus() { return m_bus; }

private:
    static std::atomic<int> &counter()
    {
        static std::atomic<int> n = 0;
        return n;
    }
    static QDBusConnection open(const QString &name)
    {
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (address.isEmpty())
            return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        return QDBusConnection::connectToBus(address, name);
    }

    QString m_name;
    QDBusConnection m_bus;
};

// The reason of a failed call, naming the package when xfconfd is not there at all.
QString callFailure(const QDBusMessage &reply)
{
    if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown")
        return QStringLiteral("XFCEの設定サービス xfconfd がありません。パッケージ xfconf を"
                              "インストールしてください");
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

class Xfconf
{
public:
    explicit Xfconf(QDBusConnection &bus)
        : m_bus(bus)
    { }

    QDBusMessage call(const QString &method, const QVariantList &arguments)
    {
        QDBusMessage message
            = QDBusMessage::createMethodCall(Service, ObjectPath, Interface, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, CallTimeoutMs);
    }

    // Empty on success, else the reason.
    QString set(const QString &property, const QVariant &value)
    {
        const QDBusMessage reply
            = call(QStringLiteral("SetProperty"),
                   {Channel, property, QVariant::fromValue(QDBusVariant(value))});
        return reply.type() == QDBusMessage::ReplyMessage ? QString() : callFailure(reply);
    }

    // The property's value, or nothing with the reason in failure.
    QVariant get(const QString &property, QString *failure)
    {
        const QDBusMessage reply = call(QStringLiteral("GetProperty"), {Channel, property});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            *failure = callFailure(reply);
            return {};
        }
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    // The names of every property under base; an empty or missing channel has none.
    bool list(const QString &base, QStringList *names, QString *failure)
    {
        const QDBusMessage reply = call(QStringLiteral("GetAllProperties"), {Channel, base});
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // xfconfd answers so for a channel or folder nobody has written yet.
            if (reply.errorName().endsWith(u"NotFound"))
                return true;
            *failure = callFailure(reply);
            return false;
        }
        if (reply.arguments().isEmpty()) {
            *failure = QStringLiteral("空の応答");
            return false;
        }
        const auto all = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        *names = all.keys();
        return true;
    }

private:
    QDBusConnection &m_bus;
};

class XfceWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("xfce"); }

    SetResult setWallpaper(const QString &path, Fit fit) override { return set({}, path, fit); }

    // xfdesktop keeps a picture per monitor: each monitor's properties get the file of the
    // screen of that output's name, any other the largest screen's; all of them filled.
    SetResult setScreenWallpapers(const QList<ScreenFile> &files) override
    {
        return set(files, largestScreenFile(files), Fit::Fill);
    }

private:
    SetResult set(const QList<ScreenFile> &files, const QString &fallback, Fit fit)
    {
        if (QString bad = checkImageFile(fallback); !bad.isEmpty())
            return {false, bad};
        for (const ScreenFile &f : files) {
            if (QString bad = checkImageFile(f.path); !bad.isEmpty())
                return {false, bad};
        }
        SessionConnection connection;
        if (!connection.bus().isConnected()) {
            return {false,
                    QStringLiteral("XFCEのデスクトップ設定を読めません（デスクトップのセッション"
                                   "バスに接続できません: %1）。")
                        .arg(connection.bus().lastError().message())};
        }
        Xfconf xfconf(connection.bus());
        QStringList images;
        QString failure = imageProperties(xfconf, &images);
        if (!failure.isEmpty())
            return {false, failure};
        // One fresh copy per file in use.
        std::vector<std::unique_ptr<FreshCopy>> copies;
        QHash<QString, QString> copyOf;
        const auto copyFor = [&](const QString &path) -> QString {
            if (const auto it = copyOf.constFind(path); it != copyOf.cend())
                return *it;
            auto copy = std::make_unique<FreshCopy>();
            if (!copy->make(path, &failure))
                return {};
            copyOf.insert(path, copy->path());
            copies.push_back(std::move(copy));
            return copies.back()->path();
        };

        for (const QString &image : std::as_const(images)) {
            QString source = fallback;
            for (const ScreenFile &f : files) {
                if (image.contains(QStringLiteral("/monitor%1/").arg(monitorName(f.screen))))
                    source = f.path;
            }
            const QString copy = copyFor(source);
            if (copy.isEmpty())
                return {false, failure};
            // The style sits beside the picture; it is only touched when the picture needs it.
            if (fit != Fit::Keep) {
                QString style = image;
                style.replace(style.size() - 10, 10, QStringLiteral("image-style"));
                failure = xfconf.set(style, fit == Fit::Fill ? ZoomedStyle : StretchedStyle);
                if (!failure.isEmpty())
                    return {false, refused(style, failure)};
            }
            failure = xfconf.set(image, copy);
            if (!failure.isEmpty())
                return {false, refused(image, failure)};
            const QVariant shown = xfconf.get(image, &failure);
            if (shown.toString() != copy) {
                return {false,
                        QStringLiteral("XFCEの %1 が新しい画像になりませんでした（%2）。")
                            .arg(image, failure.isEmpty() ? shown.toString() : failure)};
            }
        }
        std::vector<FreshCopy *> kept;
        for (const auto &copy : copies)
            kept.push_back(copy.get());
        FreshCopy::keepAll(kept);
        return {true, {}};
    }

    static QString refused(const QString &property, const QString &why)
    {
        return QStringLiteral("XFCEが %1 の変更を受け付けませんでした（%2）。").arg(property, why);
    }

    // xfdesktop names a monitor by its output ("eDP-1") without spaces.
    static QString monitorName(QString output)
    {
        output.remove(QRegularExpression(QStringLiteral("\\s")));
        return output;
    }

    // Every picture property of the desktop (one per monitor and workspace); when XFCE has
    // written none yet, those of the first workspace of each screen, as xfdesktop names them.
    static QString imageProperties(Xfconf &xfconf, QStringList *images)
    {
        QStringList names;
        QString failure;
        if (!xfconf.list(QStringLiteral("/backdrop"), &names, &failure))
            return QStringLiteral("XFCEのデスクトップ設定を読めません（%1）。").arg(failure);
        names.sort();
        for (const QString &name : std::as_const(names)) {
            if (name.startsWith(u"/backdrop/") && name.endsWith(u"/last-image"))
                images->append(name);
        }
        if (!images->isEmpty())
            return {};
        QStringList monitors;
        if (qGuiApp) {
            const QList<QScreen *> screens = QGuiApplication::screens();
            // xfdesktop names a monitor by its output ("eDP-1") without spaces, or by its
            // number when the output has no name.
            for (const QScreen *screen : screens) {
                QString output = screen->name();
                output.remove(QRegularExpression(QStringLiteral("\\s")));
                monitors.append(output.isEmpty() ? QString::number(monitors.size()) : output);
            }
        }
        if (monitors.isEmpty())
            monitors.append(QStringLiteral("0"));
        for (const QString &monitor : std::as_const(monitors)) {
            images->append(
                QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(monitor));
        }
        return {};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeXfceWallpaper()
{
    return std::make_unique<XfceWallpaper>();
}

} // namespace wallpaper::desktop
