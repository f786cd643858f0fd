#include "map/overlays.h"

#include <plplot.h>

#include <vector>

#include "map/figure_style.h"
#include "map/orbit_curves.h"
#include "model/constants.h"
#include "model/planets.h"

namespace zelk::map {

void draw_haloed(const std::vector<double>& x, const std::vector<double>& y, int style, PaletteSlot ink,
                 PaletteSlot halo, double scale) {
    if (x.size() < 2) return;
    pllsty(1);
    plcol0(halo);
    plwidth(HALO_WIDTH * scale);
    plline(static_cast<PLINT>(x.size()), x.data(), y.data());
    pllsty(style);
    plcol0(ink);
    plwidth(LINE_WIDTH * scale);
    plline(static_cast<PLINT>(x.size()), x.data(), y.data());
    pllsty(1);
}

namespace {

void draw_curve(const std::vector<CurvePoint>& curve, const Axis& a_axis, int style, double scale) {
    std::vector<PLFLT> x, y;
    for (const CurvePoint& point : curve) {
        x.push_back(a_axis.drawn(point.a_au));
        y.push_back(point.e);
    }
    draw_haloed(x, y, style, SLOT_INK, SLOT_HALO, scale);
}

}  // namespace

void draw_orbit_lines(const Grid& grid, const DrawnOverlays& drawn, double scale) {
    const Axis& a_axis = grid.layout.a_axis;
    const Axis& e_axis = grid.layout.e_axis;
    const double planet_a = planet_row(grid.layout.planet).a_au;

    if (drawn.perihelion) draw_curve(perihelion_curve(planet_a, a_axis, e_axis), a_axis, STYLE_PERIHELION, scale);
    if (drawn.aphelion) draw_curve(aphelion_curve(planet_a, a_axis, e_axis), a_axis, STYLE_APHELION, scale);
    if (drawn.planet_a) {
        const PLFLT x = a_axis.drawn(planet_a);
        draw_haloed({x, x}, {e_axis.lo, e_axis.hi}, STYLE_PLANET_A, SLOT_INK, SLOT_HALO, scale);
    }
}

void draw_tisserand_3_contour(const Grid& grid, const DrawnOverlays& drawn, double scale) {
    if (!drawn.tisserand_3) return;
    const int nx = grid.layout.a_axis.cells;
    const int ny = grid.layout.e_axis.cells;

    // PLplot's layout, field[i][j] for a cell i and e cell j, at the cell centres.
    std::vector<PLFLT> values(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    std::vector<const PLFLT*> columns(static_cast<std::size_t>(nx));
    std::vector<PLFLT> x(static_cast<std::size_t>(nx)), y(static_cast<std::size_t>(ny));
    for (int i = 0; i < nx; ++i) {
        columns[static_cast<std::size_t>(i)] = values.data() + static_cast<std::size_t>(i) * ny;
        x[static_cast<std::size_t>(i)] = grid.layout.a_axis.drawn(grid.layout.a_axis.centre(i));
        for (int j = 0; j < ny; ++j) {
            values[static_cast<std::size_t>(i) * ny + j] = grid.at(i, j).tisserand;
        }
    }
    for (int j = 0; j < ny; ++j) y[static_cast<std::size_t>(j)] = grid.layout.e_axis.centre(j);

    PLcGrid centres{x.data(), y.data(), nullptr, nx, ny, 0};
    PLFLT level = TISSERAND_LIMIT;
    pllsty(1);
    plcol0(SLOT_HALO);
    plwidth(HALO_WIDTH * scale);
    plcont(columns.data(), nx, ny, 1, nx, 1, ny, &level, 1, pltr1, &centres);
    pllsty(STYLE_TISSERAND_3);
    plcol0(SLOT_TISSERAND_3);
    plwidth(LINE_WIDTH * scale);
    plcont(columns.data(), nx, ny, 1, nx, 1, ny, &level, 1, pltr1, &centres);
}

}  // namespace zelk::map
