/*
 * Keeps one process-wide Launcher, made as the desktop one on the first launcher() call unless
 * setLauncher has put another in place; showHelp goes through the shared HelpViewer, and openUrl
 * through QDesktopServices.
 */
#include "ui/toolkit/launcher.h"

#include "ui/toolkit/help_viewer.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace toolkit {

namespace {

class DesktopLauncher final : public Launcher
{
public:
    bool showHelp(const QString &path) override
    {
        if (!QFileInfo(path).isReadable())
            return false;
        HelpViewer &viewer = HelpViewer::instance();
        if (!viewer.load(path))
            return false;
        viewer.show();
        viewer.raise();
        viewer.activateWindow();
        return true;
    }

    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

std::unique_ptr<Launcher> &current()
{
    static std::unique_ptr<Launcher> l;
    return l;
}

} // namespace

Launcher &launcher()
{
    // An empty slot, at start or after setLauncher(nullptr), gets a fresh DesktopLauncher.
    if (!current())
        current() = std::make_unique<DesktopLauncher>();
    return *current();
}

void setLauncher(std::unique_ptr<Launcher> replacement)
{
    current() = std::move(replacement);
}

} // namespace toolkit
