#include "toolkit/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace toolkit {

namespace {

class FileInstanceLock final : public InstanceLock
{
public:
    explicit FileInstanceLock(const QString &path)
        : lock_(path)
    {
        // The lock lives as long as the program, so age says nothing about staleness; a lock
        // whose owner process is gone is still recognised and taken over.
        lock_.setStaleLockTime(0);
    }

    bool tryAcquire() override
    {
        if (lock_.isLocked())
            return true;
        return lock_.tryLock(0);
    }

    void release() override { lock_.unlock(); }

private:
    QLockFile lock_;
};

class FreeLock final : public InstanceLock
{
public:
    bool tryAcquire() override { return true; }
    void release() override { }
};

} // namespace

std::unique_ptr<InstanceLock> noInstanceLock()
{
    return std::make_unique<FreeLock>();
}

std::unique_ptr<InstanceLock> createInstanceLock(const QString &dir)
{
    QString folder = dir;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty())
            folder = QDir::tempPath();
    }
    QDir().mkpath(folder);
    const QString path
        = QDir(folder).filePath(QStringLiteral("sorano-%1.lock").arg(desktopSessionKey()));
    return std::make_unique<FileInstanceLock>(path);
}

} // namespace toolkit
