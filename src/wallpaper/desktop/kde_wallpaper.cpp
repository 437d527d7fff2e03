// KDE Plasma 5 and 6: a script run by the desktop shell over D-Bus.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/desktop_text.h"
#include "wallpaper/desktop/fresh_copy.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace wallpaper::desktop {

namespace {

// bus.call blocks for up to 15 seconds waiting on the Plasma shell.
constexpr int ReplyTimeoutMs = 15000;

class KdeWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("kde"); }

    // Checks the file, reaches the session bus, makes a fresh copy of the file, has the shell
    // evaluate a script that sets the copy on each desktop, then checks what the script printed.
    // keep() is called only on the success path; every earlier return leaves the copy unkept.
    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return {false,
                    QStringLiteral("デスクトップのセッションバスに接続できません（%1）。")
                        .arg(bus.lastError().message())};
        }
        FreshCopy copy;
        QString failure;
        if (!copy.make(path, &failure))
            return {false, failure};
        // The script is given the copy's URI, not path's, so checkPrinted compares each desktop
        // against that copy.
        const QString uri = fileUri(copy.path());

        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
            QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
        call << plasmaWallpaperScript(uri, fit);
        const QDBusMessage reply = bus.call(call, QDBus::Block, ReplyTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // ServiceUnknown means no program owns org.kde.plasmashell on the bus.
            if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown")
                return {false, QStringLiteral("Plasmaのデスクトップシェルが動いていません。")};
            return {false,
                    QStringLiteral("Plasmaのデスクトップシェルが壁紙を受け付けませんでした（%1）。")
                        .arg(reply.errorMessage().isEmpty() ? reply.errorName()
                                                            : reply.errorMessage())};
        }
        failure = checkPrinted(reply, uri);
        if (!failure.isEmpty())
            return {false, failure};
        copy.keep();
        return {true, {}};
    }

private:
    // The script prints what each desktop holds now. Shells that do not pass printed text back
    // answer with nothing, which is taken as done.
    static QString checkPrinted(const QDBusMessage &reply, const QString &uri)
    {
        // A reply with no arguments reads as empty text and counts as success below.
        const QString printed
            = reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
        if (printed.trimmed().isEmpty())
            return {};
        int desktops = 0;
        const QStringList lines = printed.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (!line.startsWith(u"Image="))
                continue;
            ++desktops;
            // mid(6) skips the six characters of "Image=".
            if (line.mid(6).trimmed() != uri) {
                return QStringLiteral("Plasmaのデスクトップが別の画像のままです（%1）。")
                    .arg(line.mid(6).trimmed());
            }
        }
        // Text came back but not one line began with "Image=", so the printed text is quoted as
        // the reason.
        if (desktops == 0)
            return QStringLiteral(
                       "Plasmaのデスクトップシェルがどのデスクトップにも設定しませんでした（%1）。")
                .arg(printed.trimmed());
        return {};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeKdeWallpaper()
{
    return std::make_unique<KdeWallpaper>();
}

} // namespace wallpaper::desktop
