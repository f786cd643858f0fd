// The values of zelk-table's options about collisions: a second body's
// orbit (--target) and the bins of a speed histogram (--bins).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/collision/intrinsic_collision.h"

namespace zelk::table {

// What --target takes, for messages.
inline constexpr std::string_view TARGET_EXPECTED =
    "a,e,i of an ellipse: a > 0 au, 0 <= e < 1, 0 <= i <= 180 degrees";

// What --bins takes, for messages.
inline constexpr std::string_view BINS_EXPECTED =
    "at least two increasing speeds in km/s from 0, comma-separated (the bins' edges)";

// target_from_text: "A,E,I", three numbers in the common decimal form, an
// ellipse as TARGET_EXPECTED says; nothing otherwise.
std::optional<CollisionOrbit> target_from_text(std::string_view text);

// bin_edges_from_text: "E0,E1,...,En", n >= 1 edges, finite, E0 >= 0,
// each above the one before; nothing otherwise.
std::optional<std::vector<double>> bin_edges_from_text(std::string_view text);

}  // namespace zelk::table
