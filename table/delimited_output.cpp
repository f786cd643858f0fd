#include "table/delimited_output.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "common/shortest_number.h"

namespace zelk::table {

namespace {

constexpr char QUOTE = '"';

// Room for a cell that is not a text, its delimiter included.
constexpr std::size_t NUMBER_CELL_BYTES = SHORTEST_NUMBER_ROOM + 1;

// Quoted: a text with the delimiter, a quote or a line break, blanks at
// either end, or a "#" in front, which a reader of the table would otherwise
// take for the start of a comment line.
bool needs_quotes(std::string_view text, char delimiter) {
    if (text.empty()) return false;
    if (text.front() == '#') return true;
    if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') return true;
    for (const char c : text) {
        if (c == delimiter || c == QUOTE || c == '\n' || c == '\r') return true;
    }
    return false;
}

char* write_text(std::string_view text, char delimiter, char* out) {
    if (!needs_quotes(text, delimiter)) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    *out++ = QUOTE;
    for (const char c : text) {
        if (c == QUOTE) *out++ = QUOTE;
        *out++ = c;
    }
    *out++ = QUOTE;
    return out;
}

struct CellWriter {
    char delimiter;
    char* out;

    void operator()(std::monostate) {}
    void operator()(double value) { out = write_shortest(value, out); }
    void operator()(std::int32_t value) { out = std::to_chars(out, out + NUMBER_CELL_BYTES, value).ptr; }
    void operator()(bool flag) {
        const std::string_view text = flag ? "true" : "false";
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    }
    void operator()(std::string_view text) { out = write_text(text, delimiter, out); }
};

// Bytes a row can take at most: quoting at worst doubles a text.
std::size_t row_room(const RowCells& cells) {
    std::size_t bytes = COLUMN_COUNT * NUMBER_CELL_BYTES + 1;
    for (const Cell& cell : cells) {
        if (const auto* text = std::get_if<std::string_view>(&cell)) bytes += 2 * text->size() + 2;
    }
    return bytes;
}

}  // namespace

bool write_delimited_header(char delimiter, OutputSink& sink) {
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) sink.append(std::string_view(&delimiter, 1));
        sink.append(COLUMN_NAMES[column]);
    }
    sink.append("\n");
    return sink.end_row();
}

bool write_delimited_row(const RowCells& cells, char delimiter, OutputSink& sink) {
    CellWriter writer{delimiter, sink.room(row_room(cells))};
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) *writer.out++ = delimiter;
        std::visit(writer, cells[column]);
    }
    *writer.out++ = '\n';
    return sink.end_row(writer.out);
}

}  // namespace zelk::table
