// The quantities a b-plane map can show: the body's orbit after the
// encounter at each point, each a value of the report of the encounter
// (report/bplane_report.h) with the names and labels it goes by, and what
// one point shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/evaluation/bplane_outcomes.h"
#include "map/evaluation/raster.h"
#include "report/bplane_report.h"

namespace zelk::map {

enum class BPlaneQuantity {
    a_after,       // semimajor axis after the encounter, au
    period_ratio,  // period after the encounter over the planet's, P'/P_planet
    e_after,       // eccentricity after the encounter
    i_after,       // inclination after the encounter to the planet's plane, degrees
    theta_after,   // angle of the encounter velocity to the planet's velocity after it, degrees
};

struct BPlaneQuantityInfo {
    BPlaneQuantity quantity;
    std::string_view option_name;  // as given to --quantity
    std::string_view csv_column;   // column of the value in the --data file
    std::string_view bar_label;    // colour-bar label with unit, PLplot text escapes
    double report::PostEncounterReport::*reported;  // the report's value it shows
    // Shown as the period it gives in the planet's periods, (value /
    // a_planet)^PERIOD_EXPONENT (Kepler's third law); false: as reported.
    bool as_period_ratio;
};

// What a b-plane map shows when --quantity is not given: the period ratio,
// which the Valsecchi circles k:h mark at k/h.
inline constexpr BPlaneQuantity DEFAULT_BPLANE_QUANTITY = BPlaneQuantity::period_ratio;

// The row of `quantity` in the table of b-plane quantities.
const BPlaneQuantityInfo& bplane_quantity_info(BPlaneQuantity quantity);

// The quantity named `name` (an option name), or nothing.
std::optional<BPlaneQuantity> bplane_quantity_named(std::string_view name);

// The option names, separated by ", " (for messages and help).
std::string bplane_quantity_names();

// evaluate_bplane_point: the outcome and `quantity` at (xi_rp, zeta_rp),
// planetary radii, of the orbit met as `orbit` (the report layer's
// geometry and encounter velocity, evaluated once for every point) whose
// collision radius is collision_radius_rp.
//
// Returns: undefined where post_encounter is; else collision where
//   xi_rp^2 + zeta_rp^2 < collision_radius_rp^2 (the passage hits the planet,
//   whatever the deflection would be); else unbound where the orbit after is
//   unbound; else bound with the quantity of the report of the orbit after.
RasterCell evaluate_bplane_point(const report::OrbitEncounter& orbit, double collision_radius_rp,
                                 BPlaneQuantity quantity, double xi_rp, double zeta_rp);

}  // namespace zelk::map
