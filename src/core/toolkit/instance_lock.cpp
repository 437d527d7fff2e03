#include "core/toolkit/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <vector>

namespace toolkit {

namespace {

// The lock files of one session in several folders, tried in order: a folder where no lock
// file can be made is no sign of another instance, so the next one is asked.
class FileInstanceLock final : public InstanceLock
{
public:
    explicit FileInstanceLock(const QStringList &folders)
    {
        const QString name = QStringLiteral("sorano-%1.lock").arg(desktopSessionKey());
        for (const QString &folder : folders) {
            locks_.push_back(std::make_unique<QLockFile>(QDir(folder).filePath(name)));
            // The lock lives as long as the program, so age says nothing about staleness; a
            // lock whose owner process is gone is still recognised and taken over.
            locks_.back()->setStaleLockTime(0);
            folders_.push_back(folder);
        }
    }

    State tryAcquire() override
    {
        for (std::size_t i = 0; i < locks_.size(); ++i) {
            QLockFile &lock = *locks_[i];
            if (lock.isLocked())
                return State::Acquired;
            if (!QDir().mkpath(folders_[i]))
                continue;
            if (lock.tryLock(0))
                return State::Acquired;
            if (lock.error() == QLockFile::LockFailedError)
                return State::HeldElsewhere;
        }
        return State::Unavailable;
    }

    void release() override
    {
        for (const auto &lock : locks_)
            lock->unlock();
    }

private:
    std::vector<std::unique_ptr<QLockFile>> locks_;
    std::vector<QString> folders_;
};

class FreeLock final : public InstanceLock
{
public:
    State tryAcquire() override { return State::Acquired; }
    void release() override { }
};

} // namespace

std::unique_ptr<InstanceLock> noInstanceLock()
{
    return std::make_unique<FreeLock>();
}

QStringList instanceLockFolders()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    QStringList folders {runtime};
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && cache != runtime)
        folders.append(cache);
    return folders;
}

std::unique_ptr<InstanceLock> createInstanceLock(const QStringList &folders)
{
    return std::make_unique<FileInstanceLock>(folders.isEmpty() ? instanceLockFolders() : folders);
}

} // namespace toolkit
