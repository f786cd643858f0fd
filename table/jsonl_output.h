// Rows as JSON Lines: one JSON object per line, keys in column order.
#pragma once

#include <string>

#include "table/output_sink.h"
#include "table/table_columns.h"

namespace zelk::table {

// One row as an object, keys in column order. Numbers are JSON numbers (the
// shortest form that reads back to the same double, as in CSV, with ".0"
// after a whole number), the planet an integer, flags true/false, texts
// strings ("inf" for an unbound a_max_au), and empty cells null (the name
// too, when the catalog has no name column). Bytes of a name that are not
// UTF-8 become U+FFFD. `line` is room the caller keeps between rows.
// Returns false when the output failed.
bool write_jsonl_row(const RowCells& cells, std::string& line, OutputSink& sink);

}  // namespace zelk::table
