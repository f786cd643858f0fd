#include "map/evaluation/report_fields.h"

#include <algorithm>

#include "report/cell_text.h"

namespace zelk::map {

namespace {

bool in_fields(report::ColumnScope scope, bool with_perihelion, bool with_node) {
    switch (scope) {
        case report::ColumnScope::named: return false;
        case report::ColumnScope::every: return true;
        case report::ColumnScope::perihelion: return with_perihelion;
        case report::ColumnScope::orientation: return with_perihelion && with_node;
    }
    return false;
}

}  // namespace

std::vector<const report::ReportColumn*> report_fields(bool with_perihelion, bool with_node) {
    std::vector<const report::ReportColumn*> columns;
    for (const report::ReportColumn& column : report::report_columns()) {
        if (in_fields(column.scope, with_perihelion, with_node)) columns.push_back(&column);
    }
    return columns;
}

void append_field_names(std::string& header, const std::vector<const report::ReportColumn*>& columns,
                        const std::vector<std::string_view>& taken) {
    for (const report::ReportColumn* column : columns) {
        header += ',';
        if (std::find(taken.begin(), taken.end(), column->name) != taken.end()) header += "report_";
        header += column->name;
    }
}

void append_fields(std::string& line, const std::vector<const report::ReportColumn*>& columns,
                   const report::OrbitRow& row) {
    for (const report::ReportColumn* column : columns) {
        line += ',';
        report::append_cell_text(line, column->value(row), ',');
    }
}

}  // namespace zelk::map
