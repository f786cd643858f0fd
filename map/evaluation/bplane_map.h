// The b-plane map: over the b-plane of one orbit's encounter with a planet,
// each point the body's orbit after the encounter (Carusi, Valsecchi &
// Greenberg 1990; Valsecchi et al. 2003). Lengths on the b-plane are in
// planetary radii, the unit of the calculator's collision radius.
#pragma once

#include <cstdint>
#include <string>

#include "map/evaluation/bplane_quantities.h"
#include "map/evaluation/raster.h"
#include "model/bplane/encounter_case.h"
#include "report/bplane_report.h"

namespace zelk::map {

// What a b-plane map evaluates: one orbit and encounter case, one quantity,
// and the points along the two axes (xi, zeta), planetary radii.
struct BPlaneLayout {
    std::int32_t planet = 0;  // 1..8
    double a_au = 0;          // the orbit before the encounter: semimajor axis, au
    double e = 0;             // eccentricity
    double inc_deg = 0;       // inclination to the planet's orbital plane, degrees
    EncounterCase encounter_case = EncounterCase::asc_post;
    BPlaneQuantity quantity = DEFAULT_BPLANE_QUANTITY;
    Axis xi_axis;    // linear, planetary radii
    Axis zeta_axis;  // linear, planetary radii
};

// The orbit of `layout` met in its case: the report layer's geometry and
// encounter velocity (its check says whether the orbit has a b-plane).
report::OrbitEncounter met_orbit(const BPlaneLayout& layout);

// Why an orbit met as `check` says has no b-plane, as a clause ("it never
// reaches the planet's distance"), for the refusals of a b-plane map.
const char* no_bplane_reason(BPlaneCheck check);

// The calculator's collision radius (sigma col.) of the orbit met, in
// planetary radii; 0 when it has no encounter velocity.
double collision_radius_rp(const report::OrbitEncounter& orbit);

struct BPlaneMap {
    BPlaneLayout layout;
    double collision_radius_rp = 0;  // the orbit's sigma col., planetary radii
    Raster raster;                   // columns xi_rp, zeta_rp and the quantity's
};

// Evaluates every point of `layout` (at the cells' centres), spreading the
// rows over `threads` threads (1 or more). The orbit must have a b-plane.
BPlaneMap evaluate_bplane_map(const BPlaneLayout& layout, int threads);

// The warning of a b-plane map that shows no value.
std::string empty_bplane_map_warning();

}  // namespace zelk::map
