#include "map/evaluation/report_fields.h"

#include <algorithm>

#include "report/cell_text.h"

namespace zelk::map {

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
