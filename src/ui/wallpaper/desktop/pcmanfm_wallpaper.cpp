// LXQt and LXDE: their file managers draw the desktop and take the wallpaper on the command line.
#include "ui/wallpaper/desktop/backends.h"
#include "ui/wallpaper/desktop/program_runner.h"

namespace wallpaper::desktop {

namespace {

class PcmanfmWallpaper final : public DesktopWallpaper
{
public:
    PcmanfmWallpaper(QString name, QString program)
        : m_name(std::move(name))
        , m_program(std::move(program))
    { }

    QString name() const override { return m_name; }

    SetResult setWallpaper(const QString &path, Fit fit) override
    {
        if (QString bad = checkImageFile(path); !bad.isEmpty())
            return {false, bad};
        // Both pass the request to the running desktop and save it in their own profile, whose
        // name depends on the session, so it is not read back here. Without a mode the
        // desktop keeps the one its user chose; "crop" fills the screen with a file of its own
        // size.
        QStringList arguments {QStringLiteral("--set-wallpaper"), path};
        if (fit == Fit::Stretch)
            arguments << QStringLiteral("--wallpaper-mode") << QStringLiteral("stretch");
        else if (fit == Fit::Fill)
            arguments << QStringLiteral("--wallpaper-mode") << QStringLiteral("crop");
        const ProgramResult run = runProgram(m_program, arguments);
        if (!run.ok)
            return {false, run.failure};
        return {true, {}};
    }

private:
    QString m_name;
    QString m_program;
};

} // namespace

std::unique_ptr<DesktopWallpaper> makeLxqtWallpaper()
{
    return std::make_unique<PcmanfmWallpaper>(QStringLiteral("lxqt"), QStringLiteral("pcmanfm-qt"));
}

std::unique_ptr<DesktopWallpaper> makeLxdeWallpaper()
{
    return std::make_unique<PcmanfmWallpaper>(QStringLiteral("lxde"), QStringLiteral("pcmanfm"));
}

} // namespace wallpaper::desktop
