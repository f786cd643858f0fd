// Constants shared by the encounter model, each with its unit.
#pragma once

namespace zelk {

// Encounters need a Tisserand parameter below this: U^2 = 3 - T.
inline constexpr double TISSERAND_LIMIT = 3.0;

// Kilometres per astronomical unit (converts planet radii to au).
inline constexpr double KM_PER_AU = 1.496e8;

// Exponent of the Hill radius, (m/3)^(1/3): the double nearest 1/3, taken by
// pow rather than a cube root.
inline constexpr double ONE_THIRD = 0.3333333333333333;

// Kepler's third law in years and au: the period is a^1.5.
inline constexpr double PERIOD_EXPONENT = 1.5;

// Degrees in half a turn (pi radians): inclinations and deflections are typed
// and printed in degrees.
inline constexpr double DEGREES_PER_HALF_TURN = 180.0;

// Years per million years, for the printed times.
inline constexpr double YEARS_PER_MYR = 1e6;

// Below this ux2 the orbit only grazes the planet's distance and the theory
// is not applied: the single-precision 0.001 widened to double.
inline constexpr double UX2_METHOD_FAILS = 0.0010000000474974513;

// Below this ux2 the collision time carries a warning: single-precision 0.01
// widened to double.
inline constexpr double UX2_IMPRECISE = 0.009999999776482582;

// pi, computed at start as atan(1) x 8 x 0.5 (the value the report uses).
double compute_pi();

}  // namespace zelk
