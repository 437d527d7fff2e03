// Tells whether another copy of the program already runs in this desktop session.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace toolkit {

class InstanceLock
{
public:
    enum class State {
        Acquired, // this process holds the lock now
        HeldElsewhere, // a live instance holds it
        Unavailable, // no lock file can be made: whether another instance runs is unknown
    };

    virtual ~InstanceLock() = default;
    // Tries to take the lock, without blocking. A lock left by a crashed instance is taken
    // over; asked again while held, the answer stays Acquired.
    virtual State tryAcquire() = 0;
    // Gives the lock up; harmless when not held.
    virtual void release() = 0;
};

// A name for the desktop session this process shows its windows in (the display on Linux,
// the logon session on Windows), safe to use in a file name. On X, every name of one local
// server gives the same key: ":0", ":0.1", "unix:0" and "localhost:0" are one desktop.
QString desktopSessionKey();

// The folders a lock may live in, in the order they are tried: the per-user runtime folder
// (the temporary folder when there is none), then the per-user cache folder.
QStringList instanceLockFolders();

// The lock file for this desktop session in the first of folders where one can be made (a
// folder that cannot be created or written is passed over, as every instance passes it over);
// instanceLockFolders() when folders is empty.
std::unique_ptr<InstanceLock> createInstanceLock(const QStringList &folders = {});

// A lock that is always free, for tools and tests that build the main window beside the
// running program.
std::unique_ptr<InstanceLock> noInstanceLock();

} // namespace toolkit
