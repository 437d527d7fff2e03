// XFCE: the desktop's settings channel, through xfconf-query.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/fresh_copy.h"
#include "wallpaper/desktop/program_runner.h"

#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>

namespace wallpaper::desktop {

namespace {

const QString Program = QStringLiteral("xfconf-query");
const QString Channel = QStringLiteral("xfce4-desktop");
// 3 is "Stretched": the whole picture with its calendar, as on every desktop.
const QString StretchedStyle = QStringLiteral("3");
// 5 is "Zoomed": one to one for a file of the screen's own size.
const QString ZoomedStyle = QStringLiteral("5");

// Arguments addressing one property of the desktop's channel.
QStringList property(const QString &name)
{
    return {QStringLiteral("-c"), Channel, QStringLiteral("-p"), name};
}

class XfceWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("xfce"); }

    SetResult setWallpaper(const QString &path) override { return set({}, path); }

    // xfdesktop keeps a picture per monitor: each monitor's properties get the file of the
    // screen of that output's name, any other the largest screen's.
    SetResult setScreenWallpapers(const QList<ScreenFile> &files) override
    {
        return set(files, largestScreenFile(files));
    }

private:
    SetResult set(const QList<ScreenFile> &files, const QString &fallback)
    {
        if (QString bad = checkImageFile(fallback); !bad.isEmpty())
            return {false, bad};
        for (const ScreenFile &f : files) {
            if (QString bad = checkImageFile(f.path); !bad.isEmpty())
                return {false, bad};
        }
        QStringList images;
        QString failure = imageProperties(&images);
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
            const QString shown = copyFor(source);
            if (shown.isEmpty())
                return {false, failure};
            QString style = image;
            style.replace(style.size() - 10, 10, QStringLiteral("image-style"));
            const ProgramResult setStyle
                = runProgram(Program,
                             property(style)
                                 + QStringList {QStringLiteral("-n"), QStringLiteral("-t"),
                                                QStringLiteral("int"), QStringLiteral("-s"),
                                                fit() == Fit::Fill ? ZoomedStyle : StretchedStyle});
            if (!setStyle.ok)
                return {false, QStringLiteral("XFCE refused %1 (%2)").arg(style, setStyle.failure)};
            const ProgramResult set = runProgram(
                Program,
                property(image)
                    + QStringList {QStringLiteral("-n"), QStringLiteral("-t"),
                                   QStringLiteral("string"), QStringLiteral("-s"), shown});
            if (!set.ok)
                return {false, QStringLiteral("XFCE refused %1 (%2)").arg(image, set.failure)};
            const ProgramResult get = runProgram(Program, property(image));
            // xfconf-query prints the value and a line end.
            if (!get.ok || QString::fromUtf8(get.output) != shown + u'\n') {
                return {false,
                        QStringLiteral("XFCE did not keep the picture in %1 (%2)")
                            .arg(image,
                                 get.ok ? QString::fromUtf8(get.output).trimmed() : get.failure)};
            }
        }
        std::vector<FreshCopy *> kept;
        for (const auto &copy : copies)
            kept.push_back(copy.get());
        FreshCopy::keepAll(kept);
        return {true, {}};
    }

    // xfdesktop names a monitor by its output ("eDP-1") without spaces.
    static QString monitorName(QString output)
    {
        output.remove(QRegularExpression(QStringLiteral("\\s")));
        return output;
    }

    // Every picture property of the desktop (one per monitor and workspace); when XFCE has
    // written none yet, those of the first workspace of each screen, as xfdesktop names them.
    static QString imageProperties(QStringList *images)
    {
        const ProgramResult list
            = runProgram(Program, property(QStringLiteral("/backdrop")) << QStringLiteral("-l"));
        // An empty channel is no failure: xfconf-query says so on its output and ends with 0.
        if (!list.ok)
            return QStringLiteral("the XFCE desktop settings cannot be read (%1)")
                .arg(list.failure);
        const QStringList lines = QString::fromUtf8(list.output).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (line.startsWith(u"/backdrop/") && line.endsWith(u"/last-image"))
                images->append(line);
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
