#include "map/map_layers.h"

#include <plplot.h>

#include <algorithm>
#include <array>
#include <vector>

namespace zelk::map {

namespace {

// Entries of colour map 1 for the continuous values: enough that no two
// neighbours differ visibly.
constexpr int VIRIDIS_ENTRIES = 256;

constexpr int OUTCOME_COUNT = static_cast<int>(CELL_OUTCOMES.size());

// Colour map 1 as one colour per cell outcome, entry k for outcome k: a
// value of k + 0.5 over the range 0 .. OUTCOME_COUNT picks it.
void use_outcome_colours() {
    std::array<PLINT, CELL_OUTCOMES.size()> red{}, green{}, blue{};
    for (std::size_t k = 0; k < CELL_OUTCOMES.size(); ++k) {
        red[k] = CELL_OUTCOMES[k].colour.r;
        green[k] = CELL_OUTCOMES[k].colour.g;
        blue[k] = CELL_OUTCOMES[k].colour.b;
    }
    plscmap1(red.data(), green.data(), blue.data(), OUTCOME_COUNT);
}

// Where cell corners lie in the window: corner (i, j) at (x0 + i dx, y0 + j dy).
struct CellCorners {
    double x0 = 0, dx = 0, y0 = 0, dy = 0;
};

// PLplot's transform from index coordinates (corner numbers) to the window.
void cell_corner(PLFLT i, PLFLT j, PLFLT* x, PLFLT* y, PLPointer data) {
    const auto* corners = static_cast<const CellCorners*>(data);
    *x = corners->x0 + i * corners->dx;
    *y = corners->y0 + j * corners->dy;
}

// A grid-sized image in PLplot's layout: image[i][j] for a cell i, e cell j.
class Image {
public:
    explicit Image(const Grid& grid)
        : a_cells_(grid.layout.a_axis.cells),
          e_cells_(grid.layout.e_axis.cells),
          data_(static_cast<std::size_t>(a_cells_) * static_cast<std::size_t>(e_cells_)),
          columns_(static_cast<std::size_t>(a_cells_)) {
        for (int i = 0; i < a_cells_; ++i) {
            columns_[static_cast<std::size_t>(i)] =
                data_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(e_cells_);
        }
    }

    double& at(int a_index, int e_index) {
        return data_[static_cast<std::size_t>(a_index) * static_cast<std::size_t>(e_cells_) +
                     static_cast<std::size_t>(e_index)];
    }

    // Draws the image over the grid's extent: entries within [shown_lo,
    // shown_hi] coloured by their place in [colour_lo, colour_hi], the rest
    // left undrawn.
    void draw(const Grid& grid, double shown_lo, double shown_hi, double colour_lo, double colour_hi) const {
        const Axis& a_axis = grid.layout.a_axis;
        const Axis& e_axis = grid.layout.e_axis;
        // Cell (i, j) spans corners i .. i + 1 and j .. j + 1, spread evenly
        // over the axes as the grid is (evenly in log10 a on a logarithmic
        // axis). Without a transform PLplot 5.15 spreads nx cells over
        // (nx - 1) cell widths, which moves every cell and pushes the last
        // row and column out of the frame.
        CellCorners corners;
        corners.x0 = a_axis.drawn(a_axis.lo);
        corners.dx = (a_axis.drawn(a_axis.hi) - corners.x0) / a_cells_;
        corners.y0 = e_axis.lo;
        corners.dy = (e_axis.hi - e_axis.lo) / e_cells_;
        plimagefr(columns_.data(), a_cells_, e_cells_, a_axis.drawn(a_axis.lo), a_axis.drawn(a_axis.hi), e_axis.lo,
                  e_axis.hi, shown_lo, shown_hi, colour_lo, colour_hi, cell_corner, &corners);
    }

private:
    int a_cells_;
    int e_cells_;
    std::vector<PLFLT> data_;
    std::vector<const PLFLT*> columns_;
};

// Marks an entry that a layer leaves undrawn: below every shown value.
constexpr double NOT_SHOWN = -1.0;

}  // namespace

void use_palette() {
    plscmap0n(FIRST_OUTCOME_SLOT + OUTCOME_COUNT);
    for (int slot = 0; slot < FIRST_OUTCOME_SLOT; ++slot) {
        const Rgb& colour = FIXED_PALETTE[static_cast<std::size_t>(slot)];
        plscol0(slot, colour.r, colour.g, colour.b);
    }
    for (const OutcomeStyle& style : CELL_OUTCOMES) {
        plscol0(outcome_slot(style.outcome), style.colour.r, style.colour.g, style.colour.b);
    }
}

void use_viridis() {
    constexpr std::size_t stops = VIRIDIS_STOPS.size();
    std::array<PLFLT, stops> position{}, red{}, green{}, blue{};
    for (std::size_t k = 0; k < stops; ++k) {
        position[k] = static_cast<double>(k) / (stops - 1);
        red[k] = VIRIDIS_STOPS[k].r / 255.0;
        green[k] = VIRIDIS_STOPS[k].g / 255.0;
        blue[k] = VIRIDIS_STOPS[k].b / 255.0;
    }
    plscmap1n(VIRIDIS_ENTRIES);
    // 1: the control points are RGB, interpolated linearly.
    plscmap1l(1, static_cast<PLINT>(stops), position.data(), red.data(), green.data(), blue.data(), nullptr);
}

void draw_outcome_layer(const Grid& grid) {
    Image image(grid);
    for (int j = 0; j < grid.layout.e_axis.cells; ++j) {
        for (int i = 0; i < grid.layout.a_axis.cells; ++i) {
            const CellOutcome outcome = grid.at(i, j).outcome;
            // The middle of the outcome's entry, safe from rounding at the edges.
            image.at(i, j) = outcome == CellOutcome::ok ? NOT_SHOWN : static_cast<int>(outcome) + 0.5;
        }
    }
    use_outcome_colours();
    image.draw(grid, 0.0, OUTCOME_COUNT, 0.0, OUTCOME_COUNT);
}

void draw_value_layer(const Grid& grid, const ColourScale& scale) {
    Image image(grid);
    // Below the scale by its own width: never taken for a shown value.
    const double not_shown = scale.lo - (scale.hi - scale.lo) - 1.0;
    for (int j = 0; j < grid.layout.e_axis.cells; ++j) {
        for (int i = 0; i < grid.layout.a_axis.cells; ++i) {
            const Cell& cell = grid.at(i, j);
            image.at(i, j) = cell.outcome == CellOutcome::ok ? std::clamp(cell.value, scale.lo, scale.hi) : not_shown;
        }
    }
    use_viridis();
    image.draw(grid, scale.lo, scale.hi, scale.lo, scale.hi);
}

}  // namespace zelk::map
