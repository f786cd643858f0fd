// System calls zelk-table makes that emscripten's C library lacks. In the
// page there is one thread (the page runs zelk-table with --threads 1) and
// no signal ever arrives, so these answer as a system without them would.
#include <cerrno>
#include <csignal>
#include <sched.h>

extern "C" {

// No affinity to read: the thread count falls back to the processors.
int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}

int __sched_cpucount(size_t, const cpu_set_t*) { return 0; }

// No alternate stack for signal handlers: none run.
int sigaltstack(const stack_t*, stack_t*) { return 0; }

}  // extern "C"
