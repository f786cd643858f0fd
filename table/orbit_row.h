// One output row: an orbit of a catalog evaluated against one planet by
// the shared encounter model, with the values the calculator reports, or a
// row that could not be read.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "table/table_columns.h"

namespace zelk::table {

// An orbit as the row gives it to the model.
struct RowOrbit {
    std::string_view name;     // empty when the catalog has none
    bool has_name = false;     // the catalog has a name column
    std::int32_t planet = 0;   // 1..8
    double a_au = NAN;         // semimajor axis, au
    double e = NAN;            // eccentricity
    double inc_deg = NAN;      // inclination to the planet's orbital plane, degrees
    double inc_ecliptic_deg = NAN;  // the catalog's inclination, when converted from the ecliptic
    double peri_deg = NAN;  // argument of perihelion from the node on the planet's plane, degrees, when known
};

// Fills `cells` for `orbit` (see common/orbit_report.h for which values
// exist for which outcome). a_max_au is the text "inf" when one encounter
// can unbind the orbit; ejection is "cannot", "possible" or empty when the
// largest energy after one encounter is exactly 0. With the argument of
// perihelion known, case is where the orbit meets the planet ("asc-post",
// ...) and theta_deg, phi_deg the direction of the encounter velocity
// there, when it has one (model/bplane_report.h). Text cells point into
// `orbit` or static storage.
void evaluate_orbit_row(const RowOrbit& orbit, RowCells& cells);

// Fills `cells` for a row that could not be read: outcome "unreadable",
// `problem` as the message, the name (when the catalog has one) and the
// planet (0: none) as far as they could be read.
void unreadable_row(std::string_view name, bool has_name, std::int32_t planet, std::string_view problem,
                    RowCells& cells);

}  // namespace zelk::table
