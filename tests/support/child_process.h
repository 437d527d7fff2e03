// Running a piece of a test in a child process, for limits that must not touch the test itself
// (a file size limit, a private mount of a small file system, another user's rights).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs fn in a forked child and returns what it returned (UTF-8 through a pipe); nothing when
// the child could not be started or died before it answered.
inline std::optional<QString> inChild(const std::function<QString()> &fn)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray answer = fn().toUtf8() + '\n';
        qsizetype done = 0;
        while (done < answer.size()) {
            const ssize_t n
                = ::write(fds[1], answer.constData() + done, size_t(answer.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!answer.endsWith('\n'))
        return std::nullopt;
    answer.chop(1);
    return QString::fromUtf8(answer);
}

// In a child: files may grow to at most bytes, and going beyond fails the write with EFBIG
// instead of ending the process (SIGXFSZ ignored), as a full disk fails it with ENOSPC.
inline bool limitFileSize(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit {bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The user without rights of its own that scripts/setup --test makes: checks of what a user may
// not do (read a file without the right, write into a read-only folder) run as it when the
// tests run as root, who may do all of it, as CI does.
inline constexpr char TestUser[] = "sorano-sway";

// Runs fn in a forked child without root's rights: as this user when it is not root, else as
// TestUser (its group, no other groups). Nothing when the test runs as root and TestUser is
// missing (the caller skips then), or when the child could not become that user.
inline std::optional<QString> asUnprivileged(const std::function<QString()> &fn)
{
    if (::geteuid() != 0)
        return inChild(fn);
    const passwd *user = ::getpwnam(TestUser);
    if (!user)
        return std::nullopt;
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    return inChild([&]() -> QString {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(1);
        return fn();
    });
}

// Gives the file or folder at path (its bytes) to the user asUnprivileged runs as, so that its
// own rights, not another owner's, decide what that user may do with it. True when done or when
// nothing is to be done (not root).
inline bool giveToUnprivileged(const QByteArray &path)
{
    if (::geteuid() != 0)
        return true;
    const passwd *user = ::getpwnam(TestUser);
    return user && ::chown(path.constData(), user->pw_uid, user->pw_gid) == 0;
}

// Whether asUnprivileged can run anything here; a test skips without.
inline bool canRunUnprivileged()
{
    return ::geteuid() != 0 || ::getpwnam(TestUser) != nullptr;
}

// Whether this test runs as root with TestUser at hand: only then can it try what another user
// of the machine could do to the user's files.
inline bool canActAsOtherUser()
{
    return ::geteuid() == 0 && ::getpwnam(TestUser) != nullptr;
}

} // namespace testsupport
