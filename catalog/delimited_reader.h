// CSV and TSV catalogs: a header row naming the columns (column_layout.h),
// then one row per orbit; or a header naming the states of an approach
// (state_columns.h), then one row per approach (CatalogVisitor::states);
// rows split as field_splitter.h says. Lines that begin with "#" outside a
// quoted field are comments; blank lines are skipped.
//
// A row that cannot be split is a row with a problem, and the reading goes
// on: a quote inside a quoted field not written twice, or text after a
// closing quote, breaks its row, and the next line begins the next row. A
// quoted field that runs to the end of the file, or past MAX_LINE_BYTES,
// is a quote left open: its row is broken, and the lines it took are read
// again as rows, each on its own line. A line longer than MAX_LINE_BYTES is
// a row with a problem (the header's makes the file unusable).
#pragma once

#include "catalog/catalog_reader.h"
#include "catalog/text_pieces.h"

namespace zelk::catalog {

CatalogResult read_delimited(TextPieces& text, char delimiter, const ReadOptions& options, CatalogVisitor& visitor);

}  // namespace zelk::catalog
