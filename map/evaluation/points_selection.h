// The known objects a map draws over its cells: which objects of a --points
// catalog lie on the map and hold for its inclination. Nothing here needs
// PLplot or reads a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/evaluation/ae_map.h"

namespace zelk::map {

// One object of a catalog, its inclination turned to the map's planet's plane.
struct CatalogObject {
    std::string name;        // as the catalog gives it; empty when it has none
    std::uint64_t line = 0;  // the line its row begins on, 1-based
    double a_au = 0;         // semimajor axis, au (NaN: an orbit that has none)
    double e = 0;            // eccentricity
    double inc_deg = 0;      // inclination to the planet's orbital plane, degrees
};

// Where an object stands with respect to a map.
enum class Placement {
    drawn,              // on the map, and of the map's inclination (when asked)
    off_the_map,        // a or e outside the map's ranges, or no a at all
    other_inclination,  // on the map, but i farther than --points-inc from --inc
};

// place_object: where an orbit stands with respect to the map of `layout`.
//
// Given:
//   a_au, e, inc_deg  the orbit (inc_deg to the planet's plane, degrees)
//   layout            the map: its a and e ranges (ends included) and --inc
//   points_inc_deg    --points-inc, degrees; nothing: every inclination
// Returns: drawn, off_the_map (checked first) or other_inclination, which
//   is |inc_deg - layout.inc_deg| > points_inc_deg.
Placement place_object(double a_au, double e, double inc_deg, const AeLayout& layout,
                       const std::optional<double>& points_inc_deg);

// The objects of one --points catalog as a map draws them.
struct PointsSelection {
    std::string path;                  // as given to --points
    std::vector<CatalogObject> drawn;  // in the catalog's order
    std::size_t off_the_map = 0;       // objects read but not drawn, by reason
    std::size_t other_inclination = 0;

    std::size_t objects() const { return drawn.size() + off_the_map + other_inclination; }
};

// The file's name without its directories, as the legend names a catalog.
std::string file_name_of(const std::string& path);

}  // namespace zelk::map
