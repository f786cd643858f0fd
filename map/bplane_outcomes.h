// What a point of a b-plane map can show, and how each outcome looks: one
// row per outcome with its key in the --data file, its colour and its
// legend text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/figure_style.h"
#include "map/outcome_table.h"

namespace zelk::map {

// Every outcome but bound is drawn in its own colour outside the colour map.
enum class PointOutcome : std::uint8_t {
    bound,      // the orbit after the encounter is an ellipse: coloured by the quantity
    unbound,    // 1/a' <= 0: the body leaves the solar system
    collision,  // b below the collision radius: the body hits the planet
    undefined,  // the theory has no answer at the point (the planet's centre,
                // b = 0; or U' along the planet's velocity)
};

struct PointOutcomeStyle {
    PointOutcome outcome;
    std::string_view key;          // the outcome column of the --data file
    Rgb colour;                    // bound: unused, the colour map decides
    std::string_view legend_text;  // PLplot text; bound: none
};

// In the order of PointOutcome: row k is outcome k.
inline constexpr std::array<PointOutcomeStyle, 4> POINT_OUTCOMES{{
    {PointOutcome::bound, "bound", {255, 255, 255}, ""},
    {PointOutcome::unbound, "unbound", {208, 208, 208}, "unbound after the encounter"},  // light grey
    {PointOutcome::collision, "collision", {110, 110, 110}, "collision"},                 // dark grey
    {PointOutcome::undefined, "undefined", {227, 26, 28}, "theory undefined"},           // red, outside viridis
}};

static_assert(rows_in_order(POINT_OUTCOMES), "row k of POINT_OUTCOMES must describe outcome k");

constexpr const PointOutcomeStyle& point_outcome_style(PointOutcome outcome) {
    return POINT_OUTCOMES[static_cast<std::size_t>(outcome)];
}

// The palette slot (colour map 0) of an outcome's colour, for its legend box.
constexpr int point_outcome_slot(PointOutcome outcome) { return FIRST_OUTCOME_SLOT + static_cast<int>(outcome); }

}  // namespace zelk::map
