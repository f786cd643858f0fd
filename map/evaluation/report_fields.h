// The report of an orbit in zelk-map's data files: after a line's own
// columns, the columns of report/report_columns.h (the one list zelk-table
// writes), each cell as zelk-table writes it (report/cell_text.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/orbit_row.h"
#include "report/report_columns.h"

namespace zelk::map {

// Appends ",NAME" for each of `columns` to a header line whose own columns
// are `taken`: a column's name, or "report_NAME" when the line already has
// a column of that name (the map's outcome, its e, its quantity).
void append_field_names(std::string& header, const std::vector<const report::ReportColumn*>& columns,
                        const std::vector<std::string_view>& taken);

// Appends ",CELL" for each of `columns`, the cell of `row`.
void append_fields(std::string& line, const std::vector<const report::ReportColumn*>& columns,
                   const report::OrbitRow& row);

}  // namespace zelk::map
