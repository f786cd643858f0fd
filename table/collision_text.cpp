#include "table/collision_text.h"

#include <cmath>

#include "common/decimal_text.h"
#include "model/constants.h"

namespace zelk::table {

namespace {

// The numbers of a comma-separated list, or nothing when one is not a
// finite number in the common decimal form (an empty item included).
std::optional<std::vector<double>> numbers_from_text(std::string_view text) {
    std::vector<double> numbers;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto number = decimal_from_text(text.substr(0, comma));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos) return numbers;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<CollisionOrbit> target_from_text(std::string_view text) {
    const auto numbers = numbers_from_text(text);
    if (!numbers || numbers->size() != 3) return std::nullopt;
    const CollisionOrbit orbit{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
    if (!(orbit.a_au > 0.0) || !(orbit.e >= 0.0 && orbit.e < 1.0) ||
        !(orbit.inc_deg >= 0.0 && orbit.inc_deg <= DEGREES_PER_HALF_TURN)) {
        return std::nullopt;
    }
    return orbit;
}

std::optional<std::vector<double>> bin_edges_from_text(std::string_view text) {
    auto edges = numbers_from_text(text);
    if (!edges || edges->size() < 2 || !(edges->front() >= 0.0)) return std::nullopt;
    for (std::size_t k = 1; k < edges->size(); ++k) {
        if (!((*edges)[k] > (*edges)[k - 1])) return std::nullopt;
    }
    return edges;
}

}  // namespace zelk::table
