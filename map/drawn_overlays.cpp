#include "map/drawn_overlays.h"

#include "map/orbit_curves.h"
#include "model/constants.h"
#include "model/planets.h"

namespace zelk::map {

namespace {

bool below_3(const Cell& cell) { return cell.tisserand < TISSERAND_LIMIT; }

}  // namespace

bool tisserand_3_crossed(const Grid& grid) {
    const int nx = grid.layout.a_axis.cells;
    const int ny = grid.layout.e_axis.cells;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const bool here = below_3(grid.at(i, j));
            if (i + 1 < nx && below_3(grid.at(i + 1, j)) != here) return true;
            if (j + 1 < ny && below_3(grid.at(i, j + 1)) != here) return true;
        }
    }
    return false;
}

DrawnOverlays drawn_overlays(const Grid& grid) {
    const Axis& a_axis = grid.layout.a_axis;
    const Axis& e_axis = grid.layout.e_axis;
    const double planet_a = planet_row(grid.layout.planet).a_au;
    DrawnOverlays drawn;
    drawn.perihelion = !perihelion_curve(planet_a, a_axis, e_axis).empty();
    drawn.aphelion = !aphelion_curve(planet_a, a_axis, e_axis).empty();
    drawn.planet_a = planet_a > a_axis.lo && planet_a < a_axis.hi;
    drawn.tisserand_3 = a_axis.cells >= 2 && e_axis.cells >= 2 && tisserand_3_crossed(grid);
    return drawn;
}

}  // namespace zelk::map
