// The rows of a run in the chosen format, through one output sink.
#pragma once

#include <string>

#include "table/output_sink.h"
#include "table/table_columns.h"
#include "table/table_options.h"

namespace zelk::table {

class RowOutput {
public:
    RowOutput(int fd, OutputFormat format) : sink_(fd), format_(format) {}

    // The header row, for the formats that have one. False when the output failed.
    bool header();

    // One row. False when the output failed.
    bool row(const RowCells& cells);

    // Writes the rows pending. False when the output failed.
    bool flush() { return sink_.flush(); }

    // The errno of the failed write, or 0.
    int error() const { return sink_.error(); }

private:
    OutputSink sink_;
    OutputFormat format_;
    std::string json_line_;  // a JSON Lines row, kept between rows
};

}  // namespace zelk::table
