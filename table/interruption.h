// Requests to end the run: an interrupt (SIGINT), a termination (SIGTERM)
// or a hang-up (SIGHUP). They are caught so that the rows already formatted
// are written whole; the process then ends by the same signal, as it would
// have without zelk-table catching it. A second request ends it at once.
#pragma once

namespace zelk::table {

// Catches the three signals (those ignored at start stay ignored). Reads and
// writes in progress are interrupted rather than resumed.
void catch_end_requests();

// True once one of the signals arrived.
bool end_requested();

// Gives the signal that arrived its default action back and raises it.
[[noreturn]] void end_as_requested();

}  // namespace zelk::table
