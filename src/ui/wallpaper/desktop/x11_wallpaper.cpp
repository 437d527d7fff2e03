// A bare X11 window manager: the picture goes onto the root window.
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/program_runner.h"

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

    SetResult setWallpaper(const QString &path, Fit fit) override { return set({path}, {}, fit); }

    // feh gives the heads their files in the order the screens are listed; xwallpaper names
    // each output. Each file has its screen's size: filled, one to one.
    SetResult setScreenWallpapers(const QList<ScreenFile> &files) override
    {
        QStringList paths, outputs;
        for (const ScreenFile &f : files) {
            paths << f.path;
            outputs << f.screen;
        }
        return set(paths, outputs, Fit::Fill);
    }

private:
    static SetResult set(const QStringList &paths, const QStringList &outputs, Fit fit)
    {
        for (const QString &path : paths) {
            if (QString bad = checkImageFile(path); !bad.isEmpty())
                return {false, bad};
        }
        if (!haveDisplay())
            return {false, QStringLiteral("Xのディスプレイがありません（DISPLAY が空です）。")};
        // A root window keeps no fit of its own: stretched over the screen when asked, else
        // filling it as both tools usually do (a file of the screen's own size one to one). feh
        // also writes ~/.fehbg, which brings the picture back at the next login for those who
        // run it at start-up.
        const bool stretch = fit == Fit::Stretch;
        QStringList failures;
        if (programAvailable(Feh)) {
            const ProgramResult run = runProgram(
                Feh,
                QStringList {stretch ? QStringLiteral("--bg-scale") : QStringLiteral("--bg-fill")}
                    + paths);
            if (run.ok)
                return {true, {}};
            failures << run.failure;
        }
        if (programAvailable(Xwallpaper)) {
            const QString mode = stretch ? QStringLiteral("--stretch") : QStringLiteral("--zoom");
            QStringList arguments;
            if (outputs.isEmpty() || outputs.contains(QString())) {
                arguments << mode << paths.constFirst();
            } else {
                for (qsizetype i = 0; i < paths.size(); ++i)
                    arguments << QStringLiteral("--output") << outputs[i] << mode << paths[i];
            }
            const ProgramResult run = runProgram(Xwallpaper, arguments);
            if (run.ok)
                return {true, {}};
            failures << run.failure;
        }
        if (failures.isEmpty())
            return {false, missingProgram(Feh)};
        return {false, failures.join(QStringLiteral("。"))};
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
