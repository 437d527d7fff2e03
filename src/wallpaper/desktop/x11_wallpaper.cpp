// A bare X11 window manager: the picture goes onto the root window.
#include "wallpaper/desktop/backends.h"
#include "wallpaper/desktop/program_runner.h"

namespace wallpaper::desktop {

namespace {

const QString Feh = QStringLiteral("feh");
const QString Xwallpaper = QStringLiteral("xwallpaper");

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

class X11Wallpaper final : public DesktopWallpaper
{
public:
    QString name() const override { return QStringLiteral("x11"); }

    SetResult setWallpaper(const QString &path) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        if (!haveDisplay())
            return {false, QStringLiteral("no X display is set (DISPLAY is empty)")};
        // Both stretch the whole picture over the screen (a file of the screen's own size is
        // filled, one to one). feh also writes ~/.fehbg, which
        // brings the picture back at the next login for those who run it at start-up.
        QStringList failures;
        if (programAvailable(Feh)) {
            const ProgramResult run = runProgram(
                Feh,
                {fit() == Fit::Fill ? QStringLiteral("--bg-fill") : QStringLiteral("--bg-scale"),
                 path});
            if (run.ok)
                return {true, {}};
            failures << run.failure;
        }
        if (programAvailable(Xwallpaper)) {
            const ProgramResult run = runProgram(
                Xwallpaper,
                {fit() == Fit::Fill ? QStringLiteral("--zoom") : QStringLiteral("--stretch"),
                 path});
            if (run.ok)
                return {true, {}};
            failures << run.failure;
        }
        if (failures.isEmpty())
            return {false, QStringLiteral("neither feh nor xwallpaper is installed; install one")};
        return {false, failures.join(QStringLiteral("; "))};
    }
};

} // namespace

bool x11SetterAvailable()
{
    return haveDisplay() && (programAvailable(Feh) || programAvailable(Xwallpaper));
}

std::unique_ptr<DesktopWallpaper> makeX11Wallpaper()
{
    return std::make_unique<X11Wallpaper>();
}

} // namespace wallpaper::desktop
