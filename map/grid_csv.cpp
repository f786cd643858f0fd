#include "map/grid_csv.h"

#include <charconv>
#include <string>

namespace zelk::map {

namespace {

// Shortest round-trip form of a double.
void append_number(std::string& line, double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr);
}

}  // namespace

bool write_grid_csv(const Grid& grid, std::FILE* file) {
    const GridLayout& layout = grid.layout;
    std::string text = "a_au,e,";
    text += quantity_info(layout.quantity).csv_column;
    text += ",outcome\n";

    for (int j = 0; j < layout.e_axis.cells; ++j) {
        const double e = layout.e_axis.centre(j);
        for (int i = 0; i < layout.a_axis.cells; ++i) {
            const Cell& cell = grid.at(i, j);
            append_number(text, layout.a_axis.centre(i));
            text += ',';
            append_number(text, e);
            text += ',';
            if (cell.outcome == CellOutcome::ok) append_number(text, cell.value);
            text += ',';
            text += outcome_name(cell.outcome);
            text += '\n';
        }
        // One row at a time keeps the buffer small for large grids.
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return false;
        text.clear();
    }
    return true;
}

}  // namespace zelk::map
