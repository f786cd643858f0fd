#include "map/drawing/cell_layers.h"

#include <plplot.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zelk::map {

namespace {

// Entries of colour map 1 for the continuous values: enough that no two
// neighbours differ visibly.
constexpr int VIRIDIS_ENTRIES = 256;

// Colour map 1 as one colour per outcome, entry k for row k: a value of
// k + 0.5 over the range 0 .. outcomes.size() picks it.
void use_outcome_colours(OutcomeTable outcomes) {
    std::vector<PLINT> red, green, blue;
    for (const OutcomeStyle& style : outcomes) {
        red.push_back(style.colour.r);
        green.push_back(style.colour.g);
        blue.push_back(style.colour.b);
    }
    plscmap1(red.data(), green.data(), blue.data(), static_cast<PLINT>(outcomes.size()));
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

// An image of the cells in PLplot's layout: image[i][j] for cell i along x,
// cell j along y.
class Image {
public:
    Image(const Axis& x_axis, const Axis& y_axis)
        : x_axis_(x_axis),
          y_axis_(y_axis),
          data_(static_cast<std::size_t>(x_axis.cells) * static_cast<std::size_t>(y_axis.cells)),
          columns_(static_cast<std::size_t>(x_axis.cells)) {
        for (int i = 0; i < x_axis.cells; ++i) {
            columns_[static_cast<std::size_t>(i)] =
                data_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(y_axis.cells);
        }
    }

    double& at(int i, int j) {
        return data_[static_cast<std::size_t>(i) * static_cast<std::size_t>(y_axis_.cells) +
                     static_cast<std::size_t>(j)];
    }

    // Draws the image over the axes' extent: entries within [shown_lo,
    // shown_hi] coloured by their place in [colour_lo, colour_hi], the rest
    // left undrawn.
    void draw(double shown_lo, double shown_hi, double colour_lo, double colour_hi) const {
        // Cell (i, j) spans corners i .. i + 1 and j .. j + 1, spread evenly
        // over the drawn axes (evenly in log10 a on a logarithmic axis).
        // Without a transform PLplot 5.15 spreads nx cells over (nx - 1)
        // cell widths, which moves every cell and pushes the last row and
        // column out of the frame.
        CellCorners corners;
        corners.x0 = x_axis_.drawn(x_axis_.lo);
        corners.dx = (x_axis_.drawn(x_axis_.hi) - corners.x0) / x_axis_.cells;
        corners.y0 = y_axis_.drawn(y_axis_.lo);
        corners.dy = (y_axis_.drawn(y_axis_.hi) - corners.y0) / y_axis_.cells;
        plimagefr(columns_.data(), x_axis_.cells, y_axis_.cells, x_axis_.drawn(x_axis_.lo),
                  x_axis_.drawn(x_axis_.hi), y_axis_.drawn(y_axis_.lo), y_axis_.drawn(y_axis_.hi), shown_lo,
                  shown_hi, colour_lo, colour_hi, cell_corner, &corners);
    }

private:
    Axis x_axis_;
    Axis y_axis_;
    std::vector<PLFLT> data_;
    std::vector<const PLFLT*> columns_;
};

// Marks an entry that the outcome layer leaves undrawn: below every shown value.
constexpr double NOT_SHOWN = -1.0;

}  // namespace

void use_palette(OutcomeTable outcomes) {
    plscmap0n(FIRST_OUTCOME_SLOT + static_cast<int>(outcomes.size()));
    for (int slot = 0; slot < FIRST_OUTCOME_SLOT; ++slot) {
        const Rgb& colour = FIXED_PALETTE[static_cast<std::size_t>(slot)];
        plscol0(slot, colour.r, colour.g, colour.b);
    }
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        const Rgb& colour = outcomes[k].colour;
        plscol0(outcome_slot(static_cast<int>(k)), colour.r, colour.g, colour.b);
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

void draw_cells(const Raster& raster, const ColourScale& scale) {
    Image outcomes(raster.x_axis, raster.y_axis);
    for (int j = 0; j < raster.y_axis.cells; ++j) {
        for (int i = 0; i < raster.x_axis.cells; ++i) {
            const std::uint8_t outcome = raster.at(i, j).outcome;
            // The middle of the outcome's entry, safe from rounding at the edges.
            outcomes.at(i, j) = outcome != VALUED_OUTCOME ? outcome + 0.5 : NOT_SHOWN;
        }
    }
    use_outcome_colours(raster.outcomes);
    const auto rows = static_cast<double>(raster.outcomes.size());
    outcomes.draw(0.0, rows, 0.0, rows);
    if (!scale.any_value) return;

    Image values(raster.x_axis, raster.y_axis);
    // Below the scale by its own width: never taken for a shown value.
    const double not_shown = scale.lo - (scale.hi - scale.lo) - 1.0;
    for (int j = 0; j < raster.y_axis.cells; ++j) {
        for (int i = 0; i < raster.x_axis.cells; ++i) {
            const std::optional<double> value = value_of(raster.at(i, j));
            values.at(i, j) = value ? std::clamp(*value, scale.lo, scale.hi) : not_shown;
        }
    }
    use_viridis();
    values.draw(scale.lo, scale.hi, scale.lo, scale.hi);
}

}  // namespace zelk::map
