#include "table/jsonl_output.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zelk::table {

namespace {

struct CellValue {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(double value) const { return value; }
    nlohmann::ordered_json operator()(std::int32_t value) const { return value; }
    nlohmann::ordered_json operator()(bool flag) const { return flag; }
    nlohmann::ordered_json operator()(std::string_view text) const { return std::string(text); }
};

}  // namespace

bool write_jsonl_row(const RowCells& cells, OutputSink& sink) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        object[std::string(COLUMN_NAMES[column])] = std::visit(CellValue{}, cells[column]);
    }
    std::string line = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    sink.append(line);
    return sink.end_row();
}

}  // namespace zelk::table
