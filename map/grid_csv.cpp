#include "map/grid_csv.h"

#include <string>

#include "common/shortest_number.h"

namespace zelk::map {

namespace {

void append_number(std::string& line, double value) {
    char digits[SHORTEST_NUMBER_ROOM];
    line.append(digits, write_shortest(value, digits));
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
            text += outcome_style(cell.outcome).key;
            text += '\n';
        }
        // One row at a time keeps the buffer small for large grids.
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return false;
        text.clear();
    }
    return true;
}

}  // namespace zelk::map
