#include "map/bplane_csv.h"

#include <string>

#include "map/csv_text.h"

namespace zelk::map {

bool write_bplane_csv(const BPlaneGrid& grid, std::FILE* file) {
    const BPlaneLayout& layout = grid.layout;
    const std::string header =
        "xi_rp,zeta_rp," + std::string(bplane_quantity_info(layout.quantity).csv_column) + ",outcome";
    return write_cells_csv(header, layout.xi_axis, layout.zeta_axis, [&grid](int i, int j) {
        const BPlanePoint& point = grid.at(i, j);
        return CellFields{value_of(point), point_outcome_style(point.outcome).key};
    }, file);
}

}  // namespace zelk::map
