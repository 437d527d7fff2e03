// The command line's platform part on Unix: a job from cron, SSH or a user timer has no display.
#include "app/command_line.h"

#include <QtGlobal>

namespace cli {

void useOffscreenWithoutDisplay()
{
    // Drawing a file needs no window system; without one Qt would refuse to start at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace cli
