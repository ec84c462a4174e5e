// Built into the tests of a ThreadSanitizer build only.
//
// QProcess starts its child with a vfork-like clone (CLONE_VM | CLONE_VFORK). The sanitizer's
// clone handling then runs its fork bookkeeping in a child that shares the parent's memory, so
// the parent's thread loses sight of every lock it takes afterwards and reports races that are
// none. A real fork keeps the two apart; QProcess learns of a failed exec through its pipe either
// way.

#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int clone(int (*child)(void*), void* stack, int flags, void* argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    auto* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    auto* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    if (!(flags & CLONE_VM) || (flags & CLONE_THREAD)) {
        using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
        static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
        return next(child, stack, flags, argument, parentTid, tls, childTid);
    }
    const pid_t pid = fork();
    if (pid == 0)
        _exit(child(argument));
    if (pid > 0 && (flags & CLONE_PIDFD)) // where the caller wants the child's pidfd
        *parentTid = static_cast<pid_t>(syscall(SYS_pidfd_open, pid, 0));
    return pid;
}
