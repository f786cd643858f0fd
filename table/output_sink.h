// The output of a run: rows are formatted into a buffer and handed to the
// system only in whole rows, so that output cut short by a signal or a
// full disk never ends in half a row.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zelk::table {

class OutputSink {
public:
    explicit OutputSink(int fd) : fd_(fd) {}
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    // Room for `bytes` more bytes of the row being formatted; the row's text
    // is written there and ended with end_row.
    char* room(std::size_t bytes);

    // Appends to the row being formatted.
    void append(std::string_view text);

    // The row being formatted ends at `end` (within the last room given).
    // Pending rows are written once they reach FLUSH_BYTES. Returns false
    // when writing failed (see error()).
    bool end_row(char* end);
    bool end_row() { return end_row(buffer_.data() + used_); }

    // Writes every whole row pending, completing a write cut short by a
    // signal. Returns false when writing failed.
    bool flush();

    // The errno of the write that failed, or 0.
    int error() const { return error_; }

private:
    int fd_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;      // bytes formatted, the row in progress included
    std::size_t complete_ = 0;  // bytes of whole rows
    int error_ = 0;
};

}  // namespace zelk::table
