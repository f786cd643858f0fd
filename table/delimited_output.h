// Rows as delimited text: CSV (RFC 4180) or the same with tabs (TSV).
#pragma once

#include "table/output_sink.h"
#include "table/table_columns.h"

namespace zelk::table {

// The header row: the column names.
bool write_delimited_header(char delimiter, OutputSink& sink);

// One row. Numbers in their shortest form (write_shortest), the planet as
// its number, flags as true/false, empty cells as nothing. A text is quoted
// when it holds the delimiter, a quote or a line break, or begins or ends
// with a blank or tab; quotes inside are doubled. Returns false when the
// output failed.
bool write_delimited_row(const RowCells& cells, char delimiter, OutputSink& sink);

}  // namespace zelk::table
