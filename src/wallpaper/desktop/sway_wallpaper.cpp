// sway: a command to the running compositor through swaymsg.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/desktop_text.h"
#include "wallpaper/desktop/program_runner.h"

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
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        if (!swayCanTake(path)) {
            return {false,
                    QStringLiteral("swayには、改行や「$」を含むパスを壁紙として渡せません"
                                   "（sway がパスを別のものに書き換えるため）。")};
        }
        // sway keeps no fit of its own between commands: "stretch" when asked shows the whole
        // picture with its calendar, "fill" (its usual mode) otherwise. sway keeps it until it
        // ends; its own configuration file, which we leave alone, decides the wallpaper of the
        // next session.
        const QString mode
            = fit == Fit::Stretch ? QStringLiteral("stretch") : QStringLiteral("fill");
        const ProgramResult run
            = runProgram(QStringLiteral("swaymsg"),
                         {QStringLiteral("-r"), QStringLiteral("output"), QStringLiteral("*"),
                          QStringLiteral("bg"), swayPathArgument(path), mode});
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
