// sway: a command to the running compositor through swaymsg.
#include "core/wallpaper/desktop/desktop_text.h"
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/program_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wallpaper::desktop {

namespace {

class SwayWallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("sway"); }

    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        // sway keeps no fit of its own between commands: "stretch" when asked shows the whole
        // picture with its calendar, "fill" (its usual mode) otherwise, which shows a file of
        // the screen's own size one to one. sway keeps it until it ends; its own configuration
        // file, which we leave alone, decides the wallpaper of the next session.
        return run({{path, QStringLiteral("*"), {}, {}}}, fit);
    }

    // One command per output, in one call: each screen shows its own file, filled.
    SetResult setScreenWallpapers(const QList<ScreenFile> &files) override
    {
        for (const ScreenFile &f : files) {
            if (f.screen.isEmpty())
                return DesktopWallpaper::setScreenWallpapers(files);
        }
        return run(files, Fit::Fill);
    }

private:
    static SetResult run(const QList<ScreenFile> &files, Fit fit)
    {
        const QString mode
            = fit == Fit::Stretch ? QStringLiteral("stretch") : QStringLiteral("fill");
        QStringList arguments {QStringLiteral("-r")};
        for (const ScreenFile &f : files) {
            if (QString bad = checkImageFile(f.path); !bad.isEmpty())
                return {false, bad};
            if (!swayCanTake(f.path)) {
                return {false,
                        QStringLiteral("swayには、改行や「$」を含むパスを壁紙として渡せません"
                                       "（sway がパスを別のものに書き換えるため）。")};
            }
            if (arguments.size() > 1)
                arguments << QStringLiteral(";");
            arguments << QStringLiteral("output") << f.screen << QStringLiteral("bg")
                      << swayPathArgument(f.path) << mode;
        }
        const ProgramResult run = runProgram(QStringLiteral("swaymsg"), arguments);
        if (run.ok)
            return {true, {}};
        // swaymsg -r answers with one result per command; its error says what sway disliked.
        const QJsonArray results = QJsonDocument::fromJson(run.output).array();
        for (const QJsonValue &result : results) {
            const QString error = result.toObject().value(u"error").toString();
            if (!error.isEmpty())
                return {false, QStringLiteral("swayが壁紙を受け付けませんでした: %1").arg(error)};
        }
        return {false, run.failure};
    }
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeSwayWallpaper()
{
    return std::make_unique<SwayWallpaper>();
}

} // namespace wallpaper::desktop
