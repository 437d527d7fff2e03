// Tells whether another copy of the program already runs in this desktop session.
#pragma once

#include <QString>

#include <memory>

namespace toolkit {

class InstanceLock
{
public:
    virtual ~InstanceLock() = default;
    // True when this process now holds the lock; false when a live instance holds it or the
    // lock cannot be created. Never blocks. A lock left by a crashed instance is taken over.
    virtual bool tryAcquire() = 0;
    // Gives the lock up; harmless when not held.
    virtual void release() = 0;
};

// A name for the desktop session this process shows its windows in (the display on Linux,
// the logon session on Windows), safe to use in a file name.
QString desktopSessionKey();

// The lock file for this desktop session, in the per-user runtime folder unless dir is given.
std::unique_ptr<InstanceLock> createInstanceLock(const QString &dir = QString());

// A lock that is always free, for tools and tests that build the main window beside the
// running program.
std::unique_ptr<InstanceLock> noInstanceLock();

} // namespace toolkit
