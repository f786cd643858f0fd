// The caveats of a result: short words that say where the theory behind a
// number does not hold, so that a user who sorts a catalog by zelk's times,
// or trusts a keyhole map, can see where the theory stops. A caveat never
// changes a number; it is information beside it.
//
// The words, in this order, separated by ";" (empty when none applies):
//   co-orbital        a lies within the planet's co-orbital (1:1) zone at
//                     the body's e (model/resonance/resonances.h): the body meets the
//                     planet at the phases of its libration, not at random
//                     ones, so the mean times need not hold
//   resonance P:Q     a lies within the libration width of the low-order
//                     mean-motion resonance whose periods stand as P:Q,
//                     P > Q, the field's notation: for a < a_p the planet's
//                     period is P/Q of the body's (Jupiter's Hildas 3:2),
//                     for a > a_p the body's is P/Q of the planet's
//                     (Neptune's Plutinos 3:2); model/resonance/resonances.h
//                     names it k:h, the body's period k/h of the planet's.
//                     One word per resonance, the same reason; none for a
//                     resonance narrower than Jupiter's mass times a, the
//                     wobble of a catalog's osculating a about its mean
//   slow-encounter    U is below the planet's slow-encounter speed for the
//                     direction theta of U: there the extended Opik
//                     theory's change of a in one encounter is off by more
//                     than 5 % (median) against a numerical integration
//                     (validation/, docs/trust.md, "How far to trust the
//                     numbers"). The speed depends on theta: against
//                     Jupiter it is 0.22 at 10 degrees, 0.55 at 90 and
//                     beyond 1 at 130-160 for orbits met from inside
//                     Jupiter's orbit
//   distant-encounter (b-plane results only) the point of the b-plane lies
//                     farther from the planet than the theory holds to 5 %
//   near-tangent      0 < Ux^2 < 0.01: the calculator's own warning that the
//                     collision time is not very precise
//   near-coplanar     |sin i| below the collision radius (planet units):
//                     Opik's probability grows as 1 / sin i without bound,
//                     and t_col falls below what any orbit in the planet's
//                     plane could give
//   ejection-beyond-hill
//                     t_ejec_myr counts passages beyond the Hill radius for
//                     more than a tenth of its probability, or implies more
//                     than one ejection a revolution (t_ejec shorter than
//                     the body's period)
//   unbinding-passages-hit
//                     more than 99 % of the unbinding passages within the
//                     Hill radius hit the planet: t_ejec_miss_myr is more
//                     than 100 times the ejection time they would give
//   ill-conditioned-ejection
//                     the unbinding passages that miss lie within 1 % of
//                     the collision radius beyond it: a change of e in the
//                     fourth decimal can change t_ejec_miss_myr by a factor
//                     of several, or leave the planet unable to eject
//   tangent-orbits    the body's and the planet's real orbits share a
//                     perihelion or aphelion distance (within the planet's
//                     radius), or touch at one distance: the collision
//                     probability on the real orbits is infinite or
//                     singular there, and p_i_km2yr and t_col_real_myr are
//                     regularised over the planet's radius, an estimate
//                     (model/collision/intrinsic_collision.h)
//   coplanar-orbits   the real orbits reach the same largest latitude
//                     (equal inclinations, or both in the ecliptic): the
//                     same regularisation
//   comoving-orbits   the real orbits share a velocity at a point (as the
//                     planet's own orbit does): the focused collision time
//                     is unbounded and t_col_real_myr is empty
#pragma once

#include <cstdint>
#include <string_view>

#include "report/orbit_report.h"
#include "report/real_collision.h"

namespace zelk::report {

// The slowest encounter velocity U (planet's orbital speed) at which the
// theory's change of a is within 5 % (median, b from the collision radius
// to four collision radii) of an integrated encounter, for planet 1..8,
// over three directions of U together: the scale of the distant-encounter
// rule.
double slow_encounter_speed(std::int32_t planet);

// The slow-encounter speed for the direction theta_deg (degrees, 0..180,
// the angle of U from the planet's velocity) of U, planet 1..8: the U
// above which the theory's change of a is within 5 % (median, b from 1.1
// to 4 collision radii) at every faster U measured, at the nearest theta
// measured (every 10 degrees from 10 to 170); infinity where no U
// measured, up to 2.4, is (every U slow).
double slow_encounter_speed(std::int32_t planet, double theta_deg);

// Whether the b-plane point at distance b_rp (planetary radii) from the
// planet is a distant encounter for an orbit of encounter velocity u.
bool distant_encounter(std::int32_t planet, double u, double b_rp);

// The caveats of an orbit's report against a planet.
//
// Given: the report of report_orbit (rejected reports get none), the
//   orbit's a_au, e and inclination to the planet's plane inc_deg, and its
//   collisions on the real orbits (none by default).
// Returned: the words above that apply, as one static text (the same
//   address for the same words, so that callers may tell texts apart by
//   address); empty for none.
std::string_view orbit_caveats(const OrbitReport& report, double a_au, double e, double inc_deg,
                               const RealCollision& collision = {});

// The caveats of one point of a b-plane: slow-encounter and
// distant-encounter, for an orbit of encounter velocity u (planet's
// orbital speed) in the direction theta_deg (degrees from the planet's
// velocity) at distance b_rp (planetary radii) from the planet.
std::string_view bplane_caveats(std::int32_t planet, double u, double theta_deg, double b_rp);

}  // namespace zelk::report
