#include "map/evaluation/bplane_map.h"

#include <array>

#include "common/name_table.h"
#include "model/opik/reported_quantities.h"

namespace zelk::map {

namespace {

constexpr std::array<Named<BPlaneCheck>, 4> NO_BPLANE_REASONS{{
    {BPlaneCheck::no_encounter_velocity, "its Tisserand parameter is 3 or more, so that it has no encounter velocity"},
    {BPlaneCheck::never_crosses, "it never reaches the planet's distance"},
    {BPlaneCheck::in_plane, "it lies in the planet's plane and has no node"},
    {BPlaneCheck::along_planet_velocity,
     "its encounter velocity lies along the planet's velocity, so that the b-plane has no axes"},
}};

}  // namespace

const char* no_bplane_reason(BPlaneCheck check) {
    const char* reason = name_in(NO_BPLANE_REASONS, check);
    return reason != nullptr ? reason : "its b-plane is not defined";
}

report::OrbitEncounter met_orbit(const BPlaneLayout& layout) {
    return report::orbit_encounter(layout.planet, layout.a_au, layout.e, layout.inc_deg, layout.encounter_case);
}

double collision_radius_rp(const report::OrbitEncounter& orbit) {
    if (!orbit.encounter || !encounter_velocity_known(*orbit.encounter)) return 0.0;
    return zelk::collision_radius_rp(*orbit.encounter);
}

BPlaneMap evaluate_bplane_map(const BPlaneLayout& layout, int threads) {
    const report::OrbitEncounter orbit = met_orbit(layout);
    BPlaneMap map{layout, collision_radius_rp(orbit), {}};
    map.raster = blank_raster(layout.xi_axis, layout.zeta_axis,
                              {"xi_rp", "zeta_rp", bplane_quantity_info(layout.quantity).csv_column}, BPLANE_OUTCOMES);
    for_each_cell(map.raster, threads, [&map, &orbit](std::size_t k, double xi_rp, double zeta_rp) {
        map.raster.cells[k] =
            evaluate_bplane_point(orbit, map.collision_radius_rp, map.layout.quantity, xi_rp, zeta_rp);
    });
    return map;
}

std::string empty_bplane_map_warning() {
    return "no point of the b-plane has a value: every point is unbound after the encounter, within the "
           "collision disc or undefined; wider --xi-range and --zeta-range would show values";
}

}  // namespace zelk::map
