// What a cell of a map of orbits (the (a, e) and (a, i) maps) can show, and how each
// outcome looks: one row per outcome with its key in the --data file, its
// colour, its legend text and the reason a warning gives for it.
#pragma once

#include <array>
#include <cstdint>

#include "map/evaluation/outcome_table.h"

namespace zelk::map {

// Every outcome but ok is drawn in its own colour outside the colour map.
enum class OrbitOutcome : std::uint8_t {
    ok,            // the quantity has a value: the cell is coloured by it
    impossible,    // close encounters are impossible (Tisserand >= 3, or the
                   // orbit never reaches the planet's distance)
    method_fails,  // Opik's theory fails: the radial encounter velocity is near 0
    cannot_eject,  // t_ejec only: one encounter cannot unbind the orbit
    no_estimate,   // a time that is not a positive number, so has no logarithm
                   // (for t_ejec also: ejection marginal, energy_max exactly 0)
    rejected,      // the model's element checks refuse the cell's centre (a
                   // centre that rounds onto e = 1 at the edge of a range)
    passages_hit,  // t_ejec_miss only: every passage that would unbind the
                   // orbit hits the planet (an infinite time)
};

// In the order of OrbitOutcome: row k is outcome k.
inline constexpr std::array<OutcomeStyle, 7> ORBIT_OUTCOMES{{
    {row_of_outcome(OrbitOutcome::ok), "ok", {255, 255, 255}, "", ""},
    {row_of_outcome(OrbitOutcome::impossible), "impossible", {208, 208, 208},  // neutral light grey
     "encounters impossible", "close encounters are impossible"},
    {row_of_outcome(OrbitOutcome::method_fails), "method_fails", {227, 26, 28},  // red, outside viridis
     "method fails (U#dx#u ≈ 0)", "the method fails (Ux near 0)"},
    {row_of_outcome(OrbitOutcome::cannot_eject), "cannot_eject", {240, 196, 176},  // pale salmon
     "planet cannot eject", "the planet cannot eject the body"},
    {row_of_outcome(OrbitOutcome::no_estimate), "no_estimate", {110, 110, 110},  // dark grey
     "no positive time", "the time is not a positive number"},
    {row_of_outcome(OrbitOutcome::rejected), "rejected", {0, 0, 0},  // black
     "elements refused", "the elements are refused"},
    {row_of_outcome(OrbitOutcome::passages_hit), "passages_hit", {140, 81, 10},  // brown, outside viridis
     "unbinding passages all hit", "every passage that would unbind the body hits the planet"},
}};

static_assert(rows_in_order(ORBIT_OUTCOMES), "row k of ORBIT_OUTCOMES must describe outcome k");

}  // namespace zelk::map
