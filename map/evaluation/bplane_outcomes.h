// What a point of a b-plane map can show, and how each outcome looks: one
// row per outcome with its key in the --data file, its colour and its
// legend text.
#pragma once

#include <array>
#include <cstdint>

#include "map/evaluation/outcome_table.h"

namespace zelk::map {

// Every outcome but bound is drawn in its own colour outside the colour map.
enum class BPlaneOutcome : std::uint8_t {
    bound,      // the orbit after the encounter is an ellipse: coloured by the quantity
    unbound,    // 1/a' <= 0: the body leaves the solar system
    collision,  // b below the collision radius: the body hits the planet
    undefined,  // the theory has no answer at the point (the planet's centre,
                // b = 0; or U' along the planet's velocity)
};

// In the order of BPlaneOutcome: row k is outcome k. A map with no value
// gives its own warning (bplane_map.h), so no row has a reason.
inline constexpr std::array<OutcomeStyle, 4> BPLANE_OUTCOMES{{
    {row_of_outcome(BPlaneOutcome::bound), "bound", {255, 255, 255}, "", ""},
    {row_of_outcome(BPlaneOutcome::unbound), "unbound", {208, 208, 208}, "unbound after the encounter", ""},  // light grey
    {row_of_outcome(BPlaneOutcome::collision), "collision", {110, 110, 110}, "collision", ""},                // dark grey
    {row_of_outcome(BPlaneOutcome::undefined), "undefined", {227, 26, 28}, "theory undefined", ""},  // red, outside viridis
}};

static_assert(rows_in_order(BPLANE_OUTCOMES), "row k of BPLANE_OUTCOMES must describe outcome k");

}  // namespace zelk::map
