// Constants of the encounter model, each with its unit and where it comes
// from. These are the calculator's own fixed values: the printed digits of
// every report depend on them exactly as they stand, so none may be
// "corrected" to a newer or more precise value.
#pragma once

namespace zelk {

// pi: the double the calculator has always used, atan(1) x 8 x 0.5, which is
// the double nearest pi (a test holds the two equal).
inline constexpr double PI = 3.141592653589793;

// Degrees in half a turn (pi radians): inclinations and deflections are typed
// and printed in degrees.
inline constexpr double DEGREES_PER_HALF_TURN = 180.0;

// Kilometres per astronomical unit, used to turn planet radii into au. The
// calculator's value, 1.496e8 km, rounded on purpose (the IAU's 2012 au is
// 149,597,870.7 km); the collision and Hill radii in planetary radii are
// printed from it.
inline constexpr double KM_PER_AU = 1.496e8;

// Encounters need a Tisserand parameter below this: U^2 = 3 - T (Opik 1951).
inline constexpr double TISSERAND_LIMIT = 3.0;

// Exponent of the Hill radius, (m/3)^(1/3): the double nearest 1/3, taken by
// pow rather than a cube root.
inline constexpr double ONE_THIRD = 0.3333333333333333;

// Kepler's third law in years and au: the period is a^1.5.
inline constexpr double PERIOD_EXPONENT = 1.5;

// Years per million years, for the printed times.
inline constexpr double YEARS_PER_MYR = 1e6;

// Below this ux2 the orbit only grazes the planet's distance and the theory
// is not applied: the single-precision 0.001 widened to double.
inline constexpr double UX2_METHOD_FAILS = 0.0010000000474974513;

// Below this ux2 the collision time carries a warning: single-precision 0.01
// widened to double.
inline constexpr double UX2_IMPRECISE = 0.009999999776482582;

// The real geometry of the orbits (planet_orbits.h, moid.h) is measured in
// the IAU's units, kept apart from the calculator's rounded values above.

// Kilometres per astronomical unit, exactly: IAU 2012 Resolution B2.
inline constexpr double KM_PER_AU_IAU2012 = 149597870.7;

// The Sun's gravitational parameter GM, km^3 s^-2: the nominal solar mass
// parameter of IAU 2015 Resolution B3, 1.3271244e20 m^3 s^-2.
inline constexpr double GM_SUN_KM3_S2 = 1.3271244e11;

// Seconds per day: the day of ephemeris state vectors (au/day), 86400 SI
// seconds (the Julian day of TDB).
inline constexpr double SECONDS_PER_DAY = 86400.0;

// Seconds per Julian year of 365.25 days: the year of the intrinsic
// collision probability, km^-2 yr^-1 (model/collision/).
inline constexpr double SECONDS_PER_JULIAN_YEAR = 365.25 * SECONDS_PER_DAY;

// The collision radius over which the intrinsic collision probability of
// two small bodies is smoothed where it is singular (tangent or coplanar
// orbits, model/collision/intrinsic_collision.h), km: about the sum of two
// radii of the main belt's bodies larger than 50 km (Bottke et al. 1994's
// population), and the default radius of zelk-table's pairs and second
// bodies (--pair-radius-km).
inline constexpr double BODY_PAIR_REGULARISATION_KM = 100.0;

// The Sun's GM in au^3 day^-2, from the two values above (0.000295912...,
// within 1e-9 of the Gaussian constant's square k^2).
inline constexpr double GM_SUN_AU3_D2 =
    GM_SUN_KM3_S2 * (SECONDS_PER_DAY * SECONDS_PER_DAY) / (KM_PER_AU_IAU2012 * KM_PER_AU_IAU2012 * KM_PER_AU_IAU2012);

// Gauss's gravitational constant k, radians per day (the square root of the
// Sun's GM in au^3/day^2 of the Gaussian system), and in degrees per day:
// the mean daily motion of an orbit of a = 1 au, from which the catalog
// readers take a = (k / n)^(2/3) where a catalog gives only the mean motion
// n (the MPC's convention).
inline constexpr double GAUSS_K_RADIANS_PER_DAY = 0.01720209895;
inline constexpr double GAUSS_K_DEGREES_PER_DAY = GAUSS_K_RADIANS_PER_DAY * DEGREES_PER_HALF_TURN / PI;

}  // namespace zelk
