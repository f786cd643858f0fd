// The columns of an approach row, in order: the second list of report
// columns, for rows of another kind than report_columns.h's. An orbit row
// is an orbit against a planet's circle; an approach row is one encounter
// given by two state vectors, with none of the orbit's values and values
// an orbit has not (the b-plane point). zelk-table's header and rows for a
// file of states and the Python module's zelk.approach_bplane loop over
// this list; a new value of an approach is one line here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "report/approach_report.h"
#include "report/report_columns.h"

namespace zelk::report {

// One approach as a row: where it comes from and its report.
struct ApproachRow {
    std::string_view name;        // the file's name of the approach
    bool has_name = false;        // the file has a name column
    std::int32_t planet = 0;      // 1..8; 0 when it could not be read
    double jd_tdb = 0;            // the states' epoch, Julian date (TDB); NaN when not read
    bool readable = false;        // false: the line could not be read (problem says why)
    std::string_view problem;     // for an unreadable line
    ApproachReport report;
};

// Which results hold a column.
enum class ApproachScope {
    table,  // zelk-table only: where the row comes from, and absolute times
    every,  // zelk-table and zelk.approach_bplane
};

struct ApproachColumn {
    std::string_view name;  // the header's name, the JSON key, the Python key
    std::string_view unit;  // empty for none
    CellType type;
    ApproachScope scope;
    Cell (*value)(const ApproachRow& row);  // none where the row has none
};

// The columns, in zelk-table's order.
std::span<const ApproachColumn> approach_columns();

}  // namespace zelk::report
