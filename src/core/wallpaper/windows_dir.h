// The folder that receives kabe.bmp, the wallpaper file of the wallpaper-setting command.
#pragma once

#include <QString>

namespace modSystem {

// The per-user data folder of the program (the system folder this name once meant is not
// writable for users), in native form without a trailing separator. The folder is created
// when missing; when it cannot be, WindowsDirFailure says why. No folder known at all
// (no home) is a failure (RuntimeError 75).
QString GetWindowsDir();

// Why the last GetWindowsDir could not create its folder, in the system's words with the
// folder's name; empty when the folder is there.
QString WindowsDirFailure();

} // namespace modSystem
