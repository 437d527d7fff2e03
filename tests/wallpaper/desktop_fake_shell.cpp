// Stands in for a desktop on a private session bus: Plasma's shell (org.kde.plasmashell) or the
// wallpaper portal (org.freedesktop.portal.Desktop). Writes each call it gets to a record file
// and prints "ready" once its name is on the bus.
//   desktop_fake_shell RECORD plasma echo|silent|stale|locked
//   desktop_fake_shell RECORD portal RESPONSE_CODE
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// Appends the call as one compact JSON object on its own line, so each call in the record file is
// one line; if the file cannot be opened, the call goes unrecorded without any error.
void record(const QString &file, const QJsonObject &call)
{
    QFile out(file);
    if (out.open(QIODevice::Append))
        out.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

// Answers evaluateScript according to the mode it was started with: "locked" fails, "silent"
// returns nothing, "stale" reports an old picture, and any other mode echoes the script's picture.
class FakePlasmaShell : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")

public:
    FakePlasmaShell(QString file, QString mode)
        : m_file(std::move(file))
        , m_mode(std::move(mode))
    { }

public Q_SLOTS:
    QString evaluateScript(const QString &script)
    {
        record(m_file, {{"script", script}});
        if (m_mode == u"locked") {
            // Once the error reply has been sent through QDBusContext, the caller gets the error
            // and the empty value returned below is discarded.
            sendErrorReply(QDBusError::Failed, "Widgets are locked");
            return {};
        }
        if (m_mode == u"silent")
            return {};
        if (m_mode == u"stale")
            return "Image=file:///usr/share/wallpapers/old.png\n";
        // Like two desktops that took the picture: the value of the script's first literal.
        const QString literal = script.section(u'\n', 0, 0).section(u'=', 1).chopped(1);
        const QString uri = QJsonDocument::fromJson(u'[' + literal.trimmed().toUtf8() + ']')
                                .array()
                                .at(0)
                                .toString();
        return "Image=" + uri + "\nImage=" + uri + "\n";
    }

private:
    QString m_file;
    QString m_mode;
};

class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Wallpaper")
    Q_PROPERTY(uint version READ version)

public:
    FakePortal(QString file, uint response)
        : m_file(std::move(file))
        , m_response(response)
    { }
    uint version() const { return 1; }

public Q_SLOTS:
    // Returns the request path at once, as the portal does, and answers only later with a Response
    // signal on that path, so a caller has to be listening there first.
    QDBusObjectPath SetWallpaperURI(const QString &parent, const QString &uri,
                                    const QVariantMap &options)
    {
        record(
            m_file,
            {{"parent", parent}, {"uri", uri}, {"options", QJsonObject::fromVariantMap(options)}});
        // The sender's unique name with its ':' dropped and dots turned to underscores: ":1.42"
        // gives "1_42", under which the handle_token the caller chose names the request.
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = "/org/freedesktop/portal/desktop/request/" + sender + u'/'
            + options.value("handle_token").toString();
        // The answer comes later, as it does once the desktop has done its work.
        QTimer::singleShot(50, this, [request, code = m_response] {
            QDBusMessage response
                = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
            // The response code from the command line, with empty results.
            response << code << QVariantMap {};
            QDBusConnection::sessionBus().send(response);
        });
        return QDBusObjectPath(request);
    }

private:
    QString m_file;
    uint m_response;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Expects exactly the record file, the kind and a mode or code; any other count exits with 2.
    if (args.size() != 4)
        return 2;
    QDBusConnection bus = QDBusConnection::sessionBus();
    std::unique_ptr<QObject> service;
    bool registered = false;
    if (args[2] == u"plasma") {
        service = std::make_unique<FakePlasmaShell>(args[1], args[3]);
        registered
            = bus.registerObject("/PlasmaShell", service.get(), QDBusConnection::ExportAllSlots)
            && bus.registerService("org.kde.plasmashell");
    } else if (args[2] == u"portal") {
        // A code that is not a number reads as 0.
        service = std::make_unique<FakePortal>(args[1], args[3].toUInt());
        registered = bus.registerObject("/org/freedesktop/portal/desktop", service.get(),
                                        QDBusConnection::ExportAllSlots
                                            | QDBusConnection::ExportAllProperties)
            && bus.registerService("org.freedesktop.portal.Desktop");
    }
    // Exits with 1 for an unknown kind, or when the object or the bus name could not be
    // registered.
    if (!registered)
        return 1;
    std::puts("ready");
    // Flushed at once so that a test reading the pipe sees "ready" before the event loop starts.
    std::fflush(stdout);
    return app.exec();
}

#include "desktop_fake_shell.moc"
