#include "table/interruption.h"

#include <signal.h>

#include <array>
#include <csignal>
#include <cstdlib>

namespace zelk::table {

namespace {

constexpr std::array<int, 3> END_REQUEST_SIGNALS{SIGINT, SIGTERM, SIGHUP};

// The signal that arrived, or 0. A handler can only pass this on through
// static storage; it is the process's one piece of shared mutable state.
volatile std::sig_atomic_t requested_signal = 0;

void note_end_request(int signal_number) { requested_signal = signal_number; }

}  // namespace

void catch_end_requests() {
    struct sigaction action {};
    action.sa_handler = note_end_request;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for input returns so the run can end.
    // SA_RESETHAND: a second request finds the default action.
    action.sa_flags = SA_RESETHAND;
    for (const int signal_number : END_REQUEST_SIGNALS) {
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
}

bool end_requested() { return requested_signal != 0; }

void end_as_requested() {
    const int signal_number = requested_signal;
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    std::abort();  // not reached: the default action of all three ends the process
}

}  // namespace zelk::table
