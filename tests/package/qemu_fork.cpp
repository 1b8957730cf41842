// Preloaded into the board's test programs under qemu-user (see the
// emulator in cmake/debian-cross.cmake); never part of a program.
//
// QProcess starts its children with clone(CLONE_PIDFD | CLONE_VFORK |
// CLONE_VM) once a probe, waitid(P_PIDFD) on the closed descriptor INT_MAX,
// answers EBADF. qemu-user passes the probe on to the kernel, which answers
// EBADF, but turns the clone itself down with EINVAL, so no test could start
// the simulator or the program. Answering the probe with EINVAL, as a kernel
// without pidfds would, sends Qt to its plain fork(), which qemu runs.
#include <dlfcn.h>
#include <sys/syscall.h>

#include <cerrno>
#include <climits>
#include <cstdarg>

namespace {
constexpr long kPidfd = 3;  // P_PIDFD, missing from older headers
}

extern "C" long syscall(long number, ...) noexcept
{
    va_list ap;
    va_start(ap, number);
    long a[6];
    for (long& arg : a)
        arg = va_arg(ap, long);
    va_end(ap);
    if (number == SYS_waitid && a[0] == kPidfd && a[1] == INT_MAX) {
        errno = EINVAL;
        return -1;
    }
    using Syscall = long (*)(long, ...);
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
