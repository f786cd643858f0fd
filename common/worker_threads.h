// Work split over the processors: a number of threads chosen by the user or
// taken from the processors this process may run on, and one piece of work
// done in parts, each part on a thread of its own. zelk-table's rows with
// the real geometry and the Python module's MOID arrays use it; each part
// computes exactly what one thread would, so results do not depend on how
// many threads there are.
#pragma once

#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace zelk {

// The most threads a run takes (a bound on what a user may ask for, far
// above any machine this runs on).
inline constexpr std::size_t MAX_WORKER_THREADS = 256;

// The processors this process may run on (its affinity mask), at least 1.
std::size_t processors_available();

// A thread count as text: a whole number from 1 to MAX_WORKER_THREADS in
// decimal, nothing else; nothing for any other text.
std::optional<std::size_t> thread_count_from_text(std::string_view text);

// The share of `size` items that part `part` of `parts` takes: items
// [first, last), contiguous, in order, sizes differing by at most one.
struct PartRange {
    std::size_t first;
    std::size_t last;
};
inline PartRange part_range(std::size_t size, std::size_t parts, std::size_t part) {
    const auto first = [&](std::size_t p) { return size / parts * p + std::min(p, size % parts); };
    return {first(part), first(part + 1)};
}

// run_parts: calls work(part) for part = 0 .. parts - 1 and returns when
// every call has returned; part 0 runs on the calling thread, the others
// on threads of their own.
//
// Notes:
//   The threads are started with the asynchronous signals blocked, so that
//   a signal (Ctrl-C) reaches the calling thread, which the programs'
//   handlers and the Python interpreter expect. Where the system gives no
//   more threads, the parts left run on the calling thread after its own.
//   An exception of a part is thrown again once every part has ended (the
//   first part's, in part order).
template <typename Work>
void run_parts(std::size_t parts, Work&& work);

namespace detail {

// Blocks the asynchronous signals on the calling thread while it lives.
class SignalsBlocked {
public:
    SignalsBlocked();
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t saved_;  // the thread's signal mask before
};

}  // namespace detail

template <typename Work>
void run_parts(std::size_t parts, Work&& work) {
    if (parts <= 1) {
        if (parts == 1) work(std::size_t{0});
        return;
    }
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](std::size_t part) {
        try {
            work(part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::size_t started = 1;  // parts 1 .. started - 1 have threads
    {
        const detail::SignalsBlocked blocked;
        threads.reserve(parts - 1);
        for (; started < parts; ++started) {
            try {
                threads.emplace_back(run, started);
            } catch (const std::system_error&) {
                break;  // no more threads: the rest run here
            }
        }
    }
    run(0);
    for (std::size_t part = started; part < parts; ++part) run(part);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace zelk
