#include "table/jsonl_output.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "common/shortest_number.h"

namespace zelk::table {

namespace {

// A text that JSON takes between quotes as it stands: printable ASCII
// without a quote or a backslash.
bool plain_json_text(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}

struct CellValue {
    std::string& line;

    void operator()(std::monostate) const { line += "null"; }
    // The shortest form that reads back to the same double, as in CSV, with
    // ".0" after a whole number so that JSON readers keep it a float.
    void operator()(double value) const {
        char digits[SHORTEST_NUMBER_ROOM];
        char* end = write_shortest(value, digits);
        line.append(digits, end);
        if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find_first_of(".e") ==
            std::string_view::npos) {
            line += ".0";
        }
    }
    void operator()(std::int32_t value) const {
        char digits[16];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void operator()(bool flag) const { line += flag ? "true" : "false"; }
    // Escaped by nlohmann-json where escaping is needed; bytes that are not
    // UTF-8 become U+FFFD.
    void operator()(std::string_view text) const {
        if (plain_json_text(text)) {
            line += '"';
            line += text;
            line += '"';
            return;
        }
        line += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace

bool write_jsonl_row(const RowCells& cells, std::string& line, OutputSink& sink) {
    line.clear();
    line += '{';
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) line += ',';
        line += '"';
        line += COLUMN_NAMES[column];  // plain ASCII names
        line += "\":";
        std::visit(CellValue{line}, cells[column]);
    }
    line += "}\n";
    sink.append(line);
    return sink.end_row();
}

}  // namespace zelk::table
