// Limits and settings of zelk-table, each with its unit and its reason.
#pragma once

#include <cstddef>

namespace zelk::table {

// Bytes asked of an input file per read: large enough that the system call
// costs little per row, small enough to keep memory flat.
inline constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;

// Pending output is handed to the system once it reaches this many bytes
// (and before every read), always ending at a row boundary.
inline constexpr std::size_t FLUSH_BYTES = 64 * 1024;

// A field longer than this (bytes) is taken for a quote left open: past it
// the rest of the file cannot be split into rows.
inline constexpr std::size_t MAX_FIELD_BYTES = 1024 * 1024;

// Longest part of a field (bytes) quoted back in a message about it.
inline constexpr std::size_t QUOTED_FIELD_BYTES = 40;

// Rows between two readings of the clock for the progress line.
inline constexpr unsigned PROGRESS_CHECK_ROWS = 256;

// Seconds between two redraws of the progress line (a few a second).
inline constexpr double PROGRESS_REDRAW_SECONDS = 0.25;

// Seconds a run lasts before its progress line appears, unless asked for
// from the start: short runs never show one.
inline constexpr double PROGRESS_DELAY_SECONDS = 1.0;

}  // namespace zelk::table
