#include "table/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace zelk::table {

namespace {

constexpr int STANDARD_ERROR = 2;

// Back to the start of the line, and clear to its end (ANSI terminals).
constexpr std::string_view LINE_START = "\r";
constexpr std::string_view CLEAR_TO_END = "\x1b[K";

constexpr double PER_CENT = 100.0;
constexpr long SECONDS_PER_MINUTE = 60;
constexpr long SECONDS_PER_HOUR = 3600;

std::chrono::steady_clock::duration seconds(double count) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(count));
}

// "0:07", "12:34", "1:02:03".
std::string clock_time(double seconds_left) {
    const long total = static_cast<long>(seconds_left + 0.5);
    char text[32];
    if (total >= SECONDS_PER_HOUR) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / SECONDS_PER_HOUR,
                      total % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, total % SECONDS_PER_MINUTE);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / SECONDS_PER_MINUTE, total % SECONDS_PER_MINUTE);
    }
    return text;
}

void write_all(std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(STANDARD_ERROR, text.data(), text.size());
        if (count <= 0) return;  // the line is a courtesy: never fail for it
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

}  // namespace

ProgressLine::ProgressLine(bool shown, double delay_seconds, std::uint64_t input_bytes)
    : shown_(shown), start_(Clock::now()), next_draw_(start_ + seconds(delay_seconds)), input_bytes_(input_bytes) {}

void ProgressLine::bytes_read(std::uint64_t bytes) {
    bytes_ += bytes;
    if (shown_) check_clock();
}

void ProgressLine::count(std::string_view unit, std::uint64_t total) {
    unit_ = unit;
    total_ = total;
    rows_ = 0;
    start_ = Clock::now();
    if (!shown_) return;
    // A line already on the screen counts the new unit at once, so that the
    // last rows of the reading are never left standing for the pairs.
    if (drawn_) {
        draw(start_);
        next_draw_ = start_ + seconds(PROGRESS_REDRAW_SECONDS);
        return;
    }
    check_clock();
}

void ProgressLine::check_clock() {
    rows_since_check_ = 0;
    const Clock::time_point now = Clock::now();
    if (now < next_draw_) return;
    draw(now);
    next_draw_ = now + seconds(PROGRESS_REDRAW_SECONDS);
}

void ProgressLine::draw(Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::string line(LINE_START);
    line += std::to_string(rows_) + " " + unit_;
    double share = 0;
    const std::uint64_t done = total_ > 0 ? rows_ : bytes_;
    const std::uint64_t whole = total_ > 0 ? total_ : input_bytes_;
    if (whole > 0) {
        share = std::min(1.0, static_cast<double>(done) / static_cast<double>(whole));
        line += ", " + std::to_string(static_cast<int>(share * PER_CENT)) + "%";
    }
    if (elapsed > 0)
        line += ", " + std::to_string(static_cast<std::uint64_t>(static_cast<double>(rows_) / elapsed)) + " " +
                unit_ + "/s";
    if (share > 0 && elapsed > 0) line += ", " + clock_time(elapsed * (1.0 - share) / share) + " left";
    line += CLEAR_TO_END;
    write_all(line);
    drawn_ = true;
}

void ProgressLine::erase() {
    if (!drawn_) return;
    write_all(std::string(LINE_START) + std::string(CLEAR_TO_END));
    drawn_ = false;
}

}  // namespace zelk::table
