#include "map/grid_csv.h"

#include <string>

#include "map/csv_text.h"

namespace zelk::map {

bool write_grid_csv(const Grid& grid, std::FILE* file) {
    const GridLayout& layout = grid.layout;
    const std::string header = "a_au,e," + std::string(quantity_info(layout.quantity).csv_column) + ",outcome";
    return write_cells_csv(header, layout.a_axis, layout.e_axis, [&grid](int i, int j) {
        const Cell& cell = grid.at(i, j);
        return CellFields{value_of(cell), outcome_style(cell.outcome).key};
    }, file);
}

}  // namespace zelk::map
