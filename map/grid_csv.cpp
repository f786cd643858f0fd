#include "map/grid_csv.h"

#include <string>

#include "map/csv_text.h"

namespace zelk::map {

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
            end_with_value_and_outcome(text, value_of(cell),
                                       outcome_style(cell.outcome).key);
        }
        // One row at a time keeps the buffer small for large grids.
        if (!write_out(text, file)) return false;
    }
    return true;
}

}  // namespace zelk::map
