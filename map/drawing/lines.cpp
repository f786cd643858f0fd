#include "map/drawing/lines.h"

#include <plplot.h>

#include <vector>

#include "model/constants.h"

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

void draw_tisserand_3_contour(const Raster& raster, double scale) {
    const int nx = raster.x_axis.cells;
    const int ny = raster.y_axis.cells;

    // PLplot's layout, field[i][j] for x cell i and y cell j, at the cell centres.
    std::vector<PLFLT> values(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    std::vector<const PLFLT*> columns(static_cast<std::size_t>(nx));
    std::vector<PLFLT> x(static_cast<std::size_t>(nx)), y(static_cast<std::size_t>(ny));
    for (int i = 0; i < nx; ++i) {
        columns[static_cast<std::size_t>(i)] = values.data() + static_cast<std::size_t>(i) * ny;
        x[static_cast<std::size_t>(i)] = raster.x_axis.drawn(raster.x_axis.centre(i));
        for (int j = 0; j < ny; ++j) {
            values[static_cast<std::size_t>(i) * ny + j] = raster.tisserand[raster.index(i, j)];
        }
    }
    for (int j = 0; j < ny; ++j) y[static_cast<std::size_t>(j)] = raster.y_axis.drawn(raster.y_axis.centre(j));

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
