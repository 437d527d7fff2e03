#include "core/toolkit/desktop_session.h"
#include "core/toolkit/instance_lock.h"

#include <windows.h>

namespace toolkit {

QString desktopSessionKey()
{
    // Each logon session (console or remote desktop) has its own desktop.
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return QStringLiteral("session");
    return QStringLiteral("session%1").arg(session);
}

bool hasDesktopSession()
{
    // Every interactive Windows session has a desktop.
    return true;
}

} // namespace toolkit
