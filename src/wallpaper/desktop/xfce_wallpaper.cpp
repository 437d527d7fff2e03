// XFCE: the desktop's settings channel, through xfconf-query.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/fresh_copy.h"
#include "wallpaper/desktop/program_runner.h"

#include <QGuiApplication>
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

    SetResult setWallpaper(const QString &path) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        QStringList images;
        QString failure = imageProperties(&images);
        if (!failure.isEmpty())
            return {false, failure};
        FreshCopy copy;
        if (!copy.make(path, &failure))
            return {false, failure};

        for (const QString &image : std::as_const(images)) {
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
                                   QStringLiteral("string"), QStringLiteral("-s"), copy.path()});
            if (!set.ok)
                return {false, QStringLiteral("XFCE refused %1 (%2)").arg(image, set.failure)};
            const ProgramResult get = runProgram(Program, property(image));
            // xfconf-query prints the value and a line end.
            if (!get.ok || QString::fromUtf8(get.output) != copy.path() + u'\n') {
                return {false,
                        QStringLiteral("XFCE did not keep the picture in %1 (%2)")
                            .arg(image,
                                 get.ok ? QString::fromUtf8(get.output).trimmed() : get.failure)};
            }
        }
        copy.keep();
        return {true, {}};
    }

private:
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
