// Rows as JSON Lines: one JSON object per line, keys in column order.
#pragma once

#include "table/output_sink.h"
#include "table/table_columns.h"

namespace zelk::table {

// One row as an object. Numbers are JSON numbers (shortest form that reads
// back to the same double), the planet an integer, flags true/false, texts
// strings ("inf" for an unbound a_max_au), and empty cells null (the name
// too, when the catalog has no name column). Bytes of a name that are not
// UTF-8 become U+FFFD. Returns false when the output failed.
bool write_jsonl_row(const RowCells& cells, OutputSink& sink);

}  // namespace zelk::table
