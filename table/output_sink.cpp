#include "table/output_sink.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "table/table_constants.h"

namespace zelk::table {

char* OutputSink::room(std::size_t bytes) {
    if (buffer_.empty() || used_ + bytes > buffer_.size()) {
        buffer_.resize(std::max(used_ + bytes, FLUSH_BYTES + FLUSH_BYTES / 2));
    }
    return buffer_.data() + used_;
}

void OutputSink::append(std::string_view text) {
    char* out = room(text.size());
    std::memcpy(out, text.data(), text.size());
    used_ += text.size();
}

bool OutputSink::end_row(char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.data());
    complete_ = used_;
    return complete_ < FLUSH_BYTES || flush();
}

bool OutputSink::flush() {
    if (error_ != 0) return false;
    std::size_t written = 0;
    while (written < complete_) {
        const ssize_t count = ::write(fd_, buffer_.data() + written, complete_ - written);
        if (count < 0) {
            // A signal that asks the run to end still lets the rows be completed.
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    if (used_ > complete_) std::memmove(buffer_.data(), buffer_.data() + complete_, used_ - complete_);
    used_ -= complete_;
    complete_ = 0;
    return true;
}

}  // namespace zelk::table
