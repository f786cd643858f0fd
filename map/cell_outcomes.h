// What a cell of a map can show, and how each outcome looks: one row per
// outcome with its key in the --data file, its colour, its legend text and
// the reason a warning gives for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/figure_style.h"
#include "map/outcome_table.h"

namespace zelk::map {

// Every outcome but ok is drawn in its own colour outside the colour map.
enum class CellOutcome : std::uint8_t {
    ok,            // the quantity has a value: the cell is coloured by it
    impossible,    // close encounters are impossible (Tisserand >= 3, or the
                   // orbit never reaches the planet's distance)
    method_fails,  // Opik's theory fails: the radial encounter velocity is near 0
    cannot_eject,  // t_ejec only: one encounter cannot unbind the orbit
    no_estimate,   // a time that is not a positive number, so has no logarithm
                   // (for t_ejec also: ejection marginal, energy_max exactly 0)
    rejected,      // the model's element checks refuse the cell's centre (a
                   // centre that rounds onto e = 1 at the edge of a range)
};

struct OutcomeStyle {
    CellOutcome outcome;
    std::string_view key;          // the outcome column of the --data file
    Rgb colour;                    // ok: unused, the colour map decides
    std::string_view legend_text;  // PLplot text; ok: none
    std::string_view reason;       // plain text, why the cell has no value (for warnings); ok: none
};

// In the order of CellOutcome: row k is outcome k.
inline constexpr std::array<OutcomeStyle, 6> CELL_OUTCOMES{{
    {CellOutcome::ok, "ok", {255, 255, 255}, "", ""},
    {CellOutcome::impossible, "impossible", {208, 208, 208}, "encounters impossible",  // neutral light grey
     "close encounters are impossible"},
    {CellOutcome::method_fails, "method_fails", {227, 26, 28}, "method fails (U#dx#u ≈ 0)",  // red, outside viridis
     "the method fails (Ux near 0)"},
    {CellOutcome::cannot_eject, "cannot_eject", {240, 196, 176}, "planet cannot eject",  // pale salmon
     "the planet cannot eject the body"},
    {CellOutcome::no_estimate, "no_estimate", {110, 110, 110}, "no positive time",  // dark grey
     "the time is not a positive number"},
    {CellOutcome::rejected, "rejected", {0, 0, 0}, "elements refused",  // black
     "the elements are refused"},
}};

static_assert(rows_in_order(CELL_OUTCOMES), "row k of CELL_OUTCOMES must describe outcome k");

constexpr const OutcomeStyle& outcome_style(CellOutcome outcome) {
    return CELL_OUTCOMES[static_cast<std::size_t>(outcome)];
}

// The palette slot (colour map 0) of an outcome's colour, for its legend box.
constexpr int outcome_slot(CellOutcome outcome) { return FIRST_OUTCOME_SLOT + static_cast<int>(outcome); }

}  // namespace zelk::map
