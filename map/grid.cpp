#include "map/grid.h"

#include <cmath>
#include <thread>

#include "model/constants.h"

namespace zelk::map {

double Axis::centre(int index) const {
    const double fraction = (index + 0.5) / cells;
    if (logarithmic) return lo * std::pow(hi / lo, fraction);
    return lo + (hi - lo) * fraction;
}

double Axis::drawn(double value) const { return logarithmic ? std::log10(value) : value; }

namespace {

// Fills rows first_row, first_row + stride, ... of `grid`.
void evaluate_rows(Grid& grid, int first_row, int stride, double pi) {
    const GridLayout& layout = grid.layout;
    const auto row_length = static_cast<std::size_t>(layout.a_axis.cells);
    for (int j = first_row; j < layout.e_axis.cells; j += stride) {
        const double e = layout.e_axis.centre(j);
        Cell* row = grid.cells.data() + static_cast<std::size_t>(j) * row_length;
        for (int i = 0; i < layout.a_axis.cells; ++i) {
            row[i] = evaluate_cell(layout.planet, layout.a_axis.centre(i), e, layout.inc_deg,
                                   layout.quantity, pi);
        }
    }
}

}  // namespace

Grid evaluate_grid(const GridLayout& layout, int threads) {
    Grid grid;
    grid.layout = layout;
    grid.cells.resize(static_cast<std::size_t>(layout.a_axis.cells) *
                      static_cast<std::size_t>(layout.e_axis.cells));
    const double pi = compute_pi();

    // Interleaved rows give every thread a fair share of the costly
    // (encounter-possible) part of the plane.
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t) {
            workers.emplace_back([&grid, t, threads, pi] { evaluate_rows(grid, t, threads, pi); });
        }
        evaluate_rows(grid, 0, threads, pi);
    }  // the workers join here, before the grid is handed back
    return grid;
}

}  // namespace zelk::map
