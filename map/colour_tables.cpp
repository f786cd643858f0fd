#include "map/colour_tables.h"

#include <plplot.h>

#include <array>

namespace zelk::map {

namespace {

// Entries of colour map 1 for the continuous values: enough that no two
// neighbours differ visibly.
constexpr int VIRIDIS_ENTRIES = 256;

}  // namespace

void use_palette() {
    plscmap0n(PALETTE_SLOTS);
    for (int slot = 0; slot < PALETTE_SLOTS; ++slot) {
        const Rgb& colour = PALETTE[static_cast<std::size_t>(slot)];
        plscol0(slot, colour.r, colour.g, colour.b);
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
    plscmap1l(1, static_cast<PLINT>(stops), position.data(), red.data(), green.data(),
              blue.data(), nullptr);
}

void use_outcome_colours() {
    std::array<PLINT, CELL_OUTCOME_COUNT> red{}, green{}, blue{};
    for (int k = 0; k < CELL_OUTCOME_COUNT; ++k) {
        const Rgb& colour = PALETTE[outcome_slot(static_cast<CellOutcome>(k))];
        red[static_cast<std::size_t>(k)] = colour.r;
        green[static_cast<std::size_t>(k)] = colour.g;
        blue[static_cast<std::size_t>(k)] = colour.b;
    }
    plscmap1(red.data(), green.data(), blue.data(), CELL_OUTCOME_COUNT);
}

PaletteSlot outcome_slot(CellOutcome outcome) {
    switch (outcome) {
        case CellOutcome::ok: return SLOT_BACKGROUND;
        case CellOutcome::impossible: return SLOT_IMPOSSIBLE;
        case CellOutcome::method_fails: return SLOT_METHOD_FAILS;
        case CellOutcome::cannot_eject: return SLOT_CANNOT_EJECT;
        case CellOutcome::no_estimate: return SLOT_NO_ESTIMATE;
    }
    return SLOT_BACKGROUND;
}

}  // namespace zelk::map
