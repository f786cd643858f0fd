#include "report/orbit_row.h"

#include "model/orbits/reference_planes.h"
#include "report/caveats.h"

namespace zelk::report {

namespace {

// A node that is not finite, or an ecliptic inclination outside 0..180
// degrees, makes a finite inclination to the ecliptic one to the planet's
// plane that is not finite, which report_orbit would call "not a finite
// number"; the row names what is wrong. Nothing when the elements
// themselves are not finite (report_orbit names those).
const char* plane_fault(const OrbitInput& orbit, double inc_deg) {
    const OrbitElements& given = orbit.elements;
    if (!orbit.from_ecliptic || !std::isfinite(given.a_au) || !std::isfinite(given.e) ||
        !std::isfinite(given.inc_deg) || std::isfinite(inc_deg)) {
        return nullptr;
    }
    return ecliptic_inclination_valid(given.inc_deg) ? NODE_NOT_FINITE_MESSAGE : ECLIPTIC_INC_RANGE_MESSAGE;
}

// The orbit reaches the planet's distance: the report is ok, or the method
// fails because it only grazes it. Rejected and impossible orbits never
// meet the planet.
bool meets_planet(const OrbitReport& report) {
    return report.outcome == ReportOutcome::ok || report.outcome == ReportOutcome::method_fails;
}

// Where the orbit meets the planet and the direction of its encounter
// velocity there, from the geometry the report evaluated.
void put_encounter_geometry(OrbitRow& row) {
    if (std::isnan(row.peri_deg) || !meets_planet(row.report)) return;
    row.encounter_case = encounter_case(row.planet, row.a_au, row.e, row.peri_deg);
    if (!row.encounter_case) return;
    row.velocity = report_velocity(zelk::encounter_velocity(row.report.encounter, *row.encounter_case));
}

}  // namespace

PlaneOrbit planet_plane_orbit(const OrbitInput& orbit) {
    const OrbitElements& given = orbit.elements;
    if (!orbit.from_ecliptic) return {given.inc_deg, given.peri_deg};
    PlaneOrbit plane{mutual_inclination_deg(orbit.planet, given.inc_deg, given.node_deg), given.peri_deg};
    if (!std::isnan(given.peri_deg)) {
        plane.peri_deg = argument_of_perihelion_deg(orbit.planet, given.inc_deg, given.node_deg, given.peri_deg);
    }
    return plane;
}

OrbitRow evaluate_row(const OrbitInput& orbit) {
    const OrbitElements& given = orbit.elements;
    const PlaneOrbit plane = planet_plane_orbit(orbit);
    OrbitRow row;
    row.name = orbit.name;
    row.has_name = orbit.has_name;
    row.planet = orbit.planet;
    row.a_au = given.a_au;
    row.e = given.e;
    row.inc_deg = plane.inc_deg;
    if (orbit.from_ecliptic) row.inc_ecliptic_deg = given.inc_deg;
    row.peri_deg = plane.peri_deg;
    row.report = report_orbit(orbit.planet, given.a_au, given.e, plane.inc_deg);
    if (const char* fault = plane_fault(orbit, plane.inc_deg)) row.report.message = fault;
    put_encounter_geometry(row);
    if (orbit.with_collision && row.report.outcome != ReportOutcome::rejected) {
        row.real_collision = orbit.collision_target != nullptr
                                 ? body_collision(*orbit.collision_target, given.a_au, given.e, given.inc_deg)
                                 : real_collision(orbit.planet, given.a_au, given.e,
                                                  orbit.from_ecliptic ? given.inc_deg : plane.inc_deg,
                                                  orbit.from_ecliptic);
    }
    row.caveats = orbit_caveats(row.report, row.a_au, row.e, row.inc_deg, row.real_collision);
    if (orbit.from_ecliptic && !std::isnan(given.peri_deg)) {
        row.has_real_geometry = real_geometry(orbit.planet, given, row.real_geometry, orbit.epoch_centuries);
    }
    return row;
}

}  // namespace zelk::report
