// KDE Plasma 5 and 6: a script run by the desktop shell over D-Bus.
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/fresh_copy.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace wallpaper::desktop {

namespace {

// Up to 15 seconds for the shell to run the script and reply.
constexpr int ReplyTimeoutMs = 15000;

class KdeWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("kde"); }

    // With no screen files the script receives only the one uri, for every desktop.
    SetResult setWallpaper(const QString &path, Fit fit) override { return set({}, path, fit); }

    // Plasma keeps a picture per desktop containment: each gets the file of its screen, any
    // other the largest screen's; all of them filled.
    SetResult setScreenWallpapers(const QList<ScreenFile> &files) override
    {
        return set(files, largestScreenFile(files), Fit::Fill);
    }

private:
    // Checks every path first, then copies each file to a fresh name, runs the Plasma script over
    // D-Bus, and checks what it printed before keeping the copies. Any early return destroys the
    // FreshCopy objects made so far, which deletes their files.
    SetResult set(const QList<ScreenFile> &files, const QString &fallback, Fit fit)
    {
        if (QString bad = checkImageFile(fallback); !bad.isEmpty())
            return {false, bad};
        for (const ScreenFile &f : files) {
            if (QString bad = checkImageFile(f.path); !bad.isEmpty())
                return {false, bad};
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return {false,
                    QStringLiteral("デスクトップのセッションバスに接続できません（%1）。")
                        .arg(bus.lastError().message())};
        }
        QString failure;
        FreshCopy copy;
        // The fallback copy is made even when files is empty; its uri goes to every desktop not
        // given a screen's own.
        if (!copy.make(fallback, &failure))
            return {false, failure};
        const QString uri = fileUri(copy.path());
        std::vector<std::unique_ptr<FreshCopy>> screenCopies;
        QList<PlasmaScreen> screens;
        QStringList uris {uri};
        for (const ScreenFile &f : files) {
            QString shown = uri;
            // A screen whose file is the fallback shares the fallback copy. With two screens where
            // the larger's file is the fallback, two copies are made in all, not three.
            if (f.path != fallback) {
                screenCopies.push_back(std::make_unique<FreshCopy>());
                if (!screenCopies.back()->make(f.path, &failure))
                    return {false, failure};
                shown = fileUri(screenCopies.back()->path());
            }
            // The screen's top-left corner goes into the script together with the uri it should
            // show.
            screens.append({f.topLeft.x(), f.topLeft.y(), shown});
            // Collects every uri a desktop may hold afterwards, for checkPrinted.
            uris << shown;
        }

        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
            QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
        call << plasmaWallpaperScript(uri, fit, screens);
        const QDBusMessage reply = bus.call(call, QDBus::Block, ReplyTimeoutMs);
        // ServiceUnknown means nothing owns org.kde.plasmashell on the bus. Any other error shows
        // its message, or its name when the message is empty.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown")
                return {false, QStringLiteral("Plasmaのデスクトップシェルが動いていません。")};
            return {false,
                    QStringLiteral("Plasmaのデスクトップシェルが壁紙を受け付けませんでした（%1）。")
                        .arg(reply.errorMessage().isEmpty() ? reply.errorName()
                                                            : reply.errorMessage())};
        }
        failure = checkPrinted(reply, uris);
        if (!failure.isEmpty())
            return {false, failure};
        // Only after the printout checks out are these copies kept and older ones removed.
        // Otherwise they are deleted on return, and the copy already on screen stays.
        std::vector<FreshCopy *> kept {&copy};
        for (const auto &c : screenCopies)
            kept.push_back(c.get());
        FreshCopy::keepAll(kept);
        return {true, {}};
    }

    // The script prints what each desktop holds now. Shells that do not pass printed text back
    // answer with nothing, which is taken as done.
    static QString checkPrinted(const QDBusMessage &reply, const QStringList &uris)
    {
        const QString printed
            = reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
        if (printed.trimmed().isEmpty())
            return {};
        // Counts only "Image=" lines and ignores any other text; mid(6) drops that six-character
        // prefix. Each named image must be one of uris, and a printout with no such line means no
        // desktop was set.
        int desktops = 0;
        const QStringList lines = printed.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (!line.startsWith(u"Image="))
                continue;
            ++desktops;
            if (!uris.contains(line.mid(6).trimmed())) {
                return QStringLiteral("Plasmaのデスクトップが別の画像のままです（%1）。")
                    .arg(line.mid(6).trimmed());
            }
        }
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
