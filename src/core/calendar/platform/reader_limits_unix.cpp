#include "core/calendar/reader_client.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace events {

namespace {

// Far above what eight calendars of 20 MiB take to read; what is beyond is a hostile file or
// server, which the kernel then stops.
constexpr rlim_t CpuSeconds = 60;
constexpr rlim_t DataBytes = rlim_t(1) << 30;
constexpr rlim_t FileBytes = rlim_t(64) << 20;

void limit(int resource, rlim_t value)
{
    const rlimit l {value, value};
    (void)setrlimit(resource, &l);
}

} // namespace

void limitReaderProcess(QProcess &process)
{
    // Runs in the new process between fork and exec: system calls only.
    process.setChildProcessModifier([] {
        limit(RLIMIT_CPU, CpuSeconds);
        limit(RLIMIT_FSIZE, FileBytes);
        limit(RLIMIT_CORE, 0);
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer's shadow memory alone is larger than this.
        limit(RLIMIT_DATA, DataBytes);
#endif
#if defined(__linux__)
        // A reader whose program has gone (killed, crashed) goes with it.
        (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
}

} // namespace events
