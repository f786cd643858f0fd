// The quantities a map of orbits can show, each a value of the report of
// one orbit (report/report_columns.h) with the names and labels it goes by,
// and what one orbit shows on such a map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "map/evaluation/orbit_outcomes.h"
#include "map/evaluation/raster.h"

namespace zelk::map {

enum class OrbitQuantity {
    t_col,      // log10 of the mean time to collision, Myr
    t_ejec,     // log10 of the mean time to ejection, Myr
    tisserand,  // Tisserand parameter with respect to the planet
    u,          // encounter velocity, units of the planet's orbital speed
    gamma_max,  // largest deflection of the encounter velocity, degrees
    t_ejec_miss,  // log10 of the mean time to ejection by passages that miss the planet, Myr
};

// How a report value becomes the value a map shows.
enum class Transform {
    none,   // as reported
    log10,  // its logarithm; a value that has none (not a positive number) gives no_estimate
};

struct OrbitQuantityInfo {
    OrbitQuantity quantity;
    std::string_view option_name;    // as given to --quantity
    std::string_view csv_column;     // column of the value in the --data file
    std::string_view bar_label;      // colour-bar label with unit, PLplot text escapes
    std::string_view title_text;     // what the map shows, for the title
    std::string_view report_column;  // the report's column it shows (report/report_columns.h)
    Transform transform;
    // Shown for every orbit whose report gives it (the Tisserand parameter
    // belongs to every orbit, crossing the planet's or not); false: only
    // where the report is whole (outcome ok).
    bool every_orbit;
    // What an infinite value means, shown as this outcome (no_estimate
    // where it means nothing of its own).
    OrbitOutcome infinite;
};

// The row of `quantity` in the table of quantities.
const OrbitQuantityInfo& orbit_quantity_info(OrbitQuantity quantity);

// The quantity named `name` (an option name), or nothing.
std::optional<OrbitQuantity> orbit_quantity_named(std::string_view name);

// The option names, separated by ", " (for messages and help).
std::string orbit_quantity_names();

// What one orbit shows on a map of orbits.
struct OrbitCell {
    RasterCell shown;      // outcome (a row of ORBIT_OUTCOMES) and value
    double tisserand = 0;  // Tisserand parameter, for the T = 3 contour
};

// evaluate_orbit_cell: the report of a body (a_au in au, e, inc_deg in
// degrees to the planet's plane) against `planet` (1..8), and `quantity`
// read from it.
//
// Returned: ok with the report's value, transformed, when the report gives
//   it (for a quantity of every orbit) or when the report is whole and
//   gives it; no_estimate for a value without a logarithm; otherwise the
//   report's outcome (rejected, impossible, method_fails), or for a whole
//   report without the value (t_ejec) cannot_eject where the planet cannot
//   eject the body and no_estimate where ejection is marginal. The
//   Tisserand parameter is the report's, or for elements the model
//   refuses that of the calculator's geometry, which computes it before
//   any test.
OrbitCell evaluate_orbit_cell(std::int32_t planet, double a_au, double e, double inc_deg, OrbitQuantity quantity);

}  // namespace zelk::map
