// Messages on standard error, one line each, kept clear of the progress line.
#pragma once

#include <cstdint>
#include <string_view>

#include "table/progress_line.h"

namespace zelk::table {

class Diagnostics {
public:
    explicit Diagnostics(ProgressLine& progress) : progress_(progress) {}

    // "zelk-table: FILE:LINE: what is wrong" about a row of a catalog.
    void row_problem(std::string_view file, std::uint64_t line, std::string_view problem);

    // "zelk-table: FILE: what is wrong" about a catalog or file as a whole.
    void file_problem(std::string_view file, std::string_view problem);

    // "zelk-table: NAME: system error text" for a file the system refused.
    void system_error(std::string_view name, int error_number);

    // "zelk-table: " and `message`.
    void say(std::string_view message);

private:

    ProgressLine& progress_;
};

}  // namespace zelk::table
