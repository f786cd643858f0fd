#include "common/worker_threads.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <charconv>

namespace zelk {

std::size_t processors_available() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<std::size_t>(count);
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

std::optional<std::size_t> thread_count_from_text(std::string_view text) {
    std::size_t count = 0;
    const char* const end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [next, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || next != end || count < 1 || count > MAX_WORKER_THREADS) return std::nullopt;
    return count;
}

namespace detail {

SignalsBlocked::SignalsBlocked() {
    // Every signal but those a fault raises on the thread that made it,
    // which must reach that thread.
    sigset_t all;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
}

SignalsBlocked::~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace detail

}  // namespace zelk
