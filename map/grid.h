// The grid of cells over semimajor axis and eccentricity that a map shows,
// each cell the encounter model evaluated at its centre, without any
// drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "map/cell_outcomes.h"
#include "map/quantity.h"

namespace zelk::map {

// One axis of the grid: `cells` equal cells from lo to hi, equal in log10 of
// the value when `logarithmic`. Each cell is evaluated at its centre, so the
// ends themselves are never evaluated.
struct Axis {
    double lo = 0;
    double hi = 0;
    int cells = 0;
    bool logarithmic = false;

    // Centre of cell `index` (0 .. cells-1), in the axis's unit.
    double centre(int index) const;
    // Where `value` lies on the drawn axis: log10(value) when logarithmic.
    double drawn(double value) const;
};

// What a map evaluates: one planet and inclination, one quantity, and the
// cells along the two axes.
struct GridLayout {
    std::int32_t planet = 0;  // 1..8
    double inc_deg = 0;       // inclination, degrees
    Quantity quantity = Quantity::t_col;
    Axis a_axis;  // semimajor axis, au
    Axis e_axis;  // eccentricity
};

struct Cell {
    CellOutcome outcome = CellOutcome::impossible;
    double value = 0;      // the quantity, in its map unit; meaningful when ok
    double tisserand = 0;  // Tisserand parameter, for the T = 3 contour
};

// The value a cell shows: its value when ok, else nothing.
inline std::optional<double> value_of(const Cell& cell) {
    return cell.outcome == CellOutcome::ok ? std::optional(cell.value) : std::nullopt;
}

// evaluate_cell: the encounter of a body (a_au in au, e, inc_deg in degrees)
// with `planet` (1..8) by the calculator's model, and `quantity` read from
// it: times as log10 of Myr, gamma_max in degrees. Elements the model's
// checks refuse give a rejected cell. The Tisserand parameter is a value of
// every accepted orbit, so a tisserand cell is ok whether or not encounters
// are possible there; the other quantities exist only where the model's
// evaluation is ok.
Cell evaluate_cell(std::int32_t planet, double a_au, double e, double inc_deg, Quantity quantity);

struct Grid {
    GridLayout layout;
    std::vector<Cell> cells;  // e_axis.cells rows of a_axis.cells, row j at e centre j

    const Cell& at(int a_index, int e_index) const {
        return cells[static_cast<std::size_t>(e_index) * static_cast<std::size_t>(layout.a_axis.cells) +
                     static_cast<std::size_t>(a_index)];
    }
};

// Evaluates every cell of `layout`, spreading the rows over `threads`
// threads (1 or more).
Grid evaluate_grid(const GridLayout& layout, int threads);

}  // namespace zelk::map
