// The progress line of a long run: rows done, the share of the input read
// (when every input is a regular file), rows per second and the time left,
// redrawn in place on standard error a few times a second and erased at
// the end. Only ever drawn on a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/table_constants.h"

namespace zelk::table {

class ProgressLine {
public:
    // `shown`: whether a line may be drawn at all (standard error is a
    // terminal and the user did not refuse it). `delay_seconds`: how long the
    // run lasts before the first drawing. `input_bytes`: the inputs' total
    // size, 0 when unknown.
    ProgressLine(bool shown, double delay_seconds, std::uint64_t input_bytes);

    // One more input row is done; cheap, the clock is read every
    // PROGRESS_CHECK_ROWS rows.
    void row_done() {
        ++rows_;
        if (shown_ && ++rows_since_check_ >= PROGRESS_CHECK_ROWS) check_clock();
    }

    // `bytes` more of the input have been read.
    void bytes_read(std::uint64_t bytes);

    // From now on the line counts other things (`unit`, plural: "pairs") of
    // which `total` are to be done, from none, at the rate since this call:
    // for a run whose work follows the reading.
    void count(std::string_view unit, std::uint64_t total);

    // `done` of those are done.
    void set_done(std::uint64_t done) {
        rows_ = done;
        if (shown_) check_clock();
    }

    // Erases the line, if drawn, before other text goes to standard error or
    // at the end; the next check draws it again.
    void erase();

private:
    using Clock = std::chrono::steady_clock;

    void check_clock();
    void draw(Clock::time_point now);

    bool shown_;
    Clock::time_point start_;
    Clock::time_point next_draw_;
    std::uint64_t input_bytes_;
    std::uint64_t bytes_ = 0;
    std::uint64_t rows_ = 0;    // rows, or the things counted
    std::string unit_ = "rows";
    std::uint64_t total_ = 0;   // the things to be done; 0: the share is the input's
    unsigned rows_since_check_ = 0;
    bool drawn_ = false;
};

}  // namespace zelk::table
