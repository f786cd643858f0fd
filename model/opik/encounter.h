// The Encounter record: one per accepted set of orbital elements, filled stage
// by stage (geometry, extremes, collision time, ejection).
//
// Units: distances in units of the planet's semimajor axis (a, a_min, a_max in
// au); velocities in units of the planet's circular orbital speed; energies in
// the matching unit (a semimajor axis in planet units is -1/(2 energy)); angles
// in radians (inc_deg in degrees); probabilities per revolution of the body;
// times in years.
#pragma once

#include <cstdint>

namespace zelk {

// Outcome of the geometry stage.
enum class Applicability {
    ok,            // Opik's theory applies: the full report follows
    impossible,    // Tisserand >= 3, or the orbit never reaches the planet's distance
    method_fails,  // the radial encounter velocity is (near) zero
};

struct Encounter {
    // Input (the dialogue or a catalog row).
    std::int32_t planet = 0;  // 1..8, the run-time library's 32-bit integer
    double a = 0;             // semimajor axis, au
    double e = 0;             // eccentricity
    double inc_deg = 0;       // inclination to the planet's orbital plane, degrees

    // Geometry.
    double x = 0;          // a over the planet's semimajor axis
    double inc = 0;        // inclination, radians
    double tisserand = 0;  // Tisserand parameter with respect to the planet
    double u = 0;          // encounter velocity
    double r_planet = 0;   // planet radius
    double sigma_col = 0;  // collision radius with gravitational focusing
    double r_hill = 0;     // Hill radius
    double ux2 = 0;        // square of the radial component of u

    // Deflection and semimajor-axis extremes.
    double energy = 0;      // orbital energy before the encounter
    double theta = 0;       // angle between u and the planet's velocity
    double gamma_max = 0;   // largest deflection of u
    double theta_min = 0;   // smallest theta after one encounter
    double theta_max = 0;   // largest theta after one encounter
    double energy_max = 0;  // energy after an encounter leaving theta_min
    double energy_min = 0;  // energy after an encounter leaving theta_max
    double a_min = 0;       // semimajor axis for theta_max, au
    double a_max = 0;       // semimajor axis for theta_min, au (< 0: unbound)

    // Collision mean time.
    double period_yr = 0;    // the body's period, years: a^1.5, by pow (once for every time below)
    double prob_factor = 0;  // probability per revolution per unit squared distance
    double p_col = 0;        // collision probability per revolution
    double p_hill = 0;       // probability per revolution of a passage within r_hill
    double t_col = 0;        // mean time to collision, years

    // Ejection (only when one encounter can unbind the orbit).
    double p_ejec = 0;  // ejection probability per revolution
    double t_ejec = 0;  // mean time to ejection, years
};

// A fresh record for planet number `planet` (1..8) and the elements a (au),
// e and inc_deg (degrees).
inline Encounter make_encounter(std::int32_t planet, double a, double e, double inc_deg) {
    Encounter en;
    en.planet = planet;
    en.a = a;
    en.e = e;
    en.inc_deg = inc_deg;
    return en;
}

}  // namespace zelk
