// Limits and settings of zelk-table, each with its unit and its reason.
#pragma once

#include <cstddef>

namespace zelk::table {

// Pending output is handed to the system once it reaches this many bytes
// (and before every read), always ending at a row boundary.
inline constexpr std::size_t FLUSH_BYTES = 64 * 1024;

// Rows between two readings of the clock for the progress line.
inline constexpr unsigned PROGRESS_CHECK_ROWS = 256;

// Seconds between two redraws of the progress line (a few a second).
inline constexpr double PROGRESS_REDRAW_SECONDS = 0.25;

// Seconds a run lasts before its progress line appears, unless asked for
// from the start: short runs never show one.
inline constexpr double PROGRESS_DELAY_SECONDS = 1.0;

// The largest --pair-radius-km, km (0.0067 au): the kernel smooths singular
// pairs over a radius small beside the orbits, and beyond this one the
// "regularised" value says more about the radius than about the orbits.
inline constexpr double MAX_PAIR_RADIUS_KM = 1e6;

// Rows (orbit and planet) with the real geometry read ahead and evaluated
// together over the threads before they are written: some 0.4 MB of rows
// waiting, and on two threads a few milliseconds of work against the
// tens of microseconds a thread's start costs.
inline constexpr std::size_t BATCH_ROWS = 1024;

// The fewest rows of a batch a thread takes (a batch cut short by a read
// that may wait, or by the end of the input, is split over fewer threads).
inline constexpr std::size_t MIN_ROWS_PER_THREAD = 64;

}  // namespace zelk::table
