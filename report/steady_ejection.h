// A cheap proof that an orbit's ejection results stay put when its
// eccentricity moves a little: what spares the ill-conditioned-ejection
// caveat (report/caveats.h) its two re-evaluations of the orbit on nearly
// every row.
#pragma once

#include "report/orbit_report.h"

namespace zelk::report {

// ejection_steady: whether bounds prove, for every e' from e - nudge to
// e + nudge (the a and i of the report kept), that the orbit evaluated at
// e' is reported (outcome ok), that the planet can eject it, and that its
// t_ejec_myr and t_ejec_miss_myr lie within `factor` of the report's (both
// t_ejec_miss_myr infinite, or both finite).
//
// Given: the report of report_orbit for an orbit whose ejection is
//   possible, e its eccentricity (0 < e < 1), nudge > 0, factor > 1.
// Returned: true only when proven; false says nothing (the orbits at
//   e - nudge and e + nudge are then to be evaluated).
//
// Notes:
//   At fixed a and i every value of the chain depends on e through
//   q = x (1 - e^2) alone, and q over the nudges is an interval. Tisserand's
//   U^2 and Ux^2 are monotonic in q; theta, gamma_max and the collision
//   radius are monotonic in U^2 (theta where 1 + 2 energy + U^2 keeps its
//   sign), so each has an interval from the ends of q's. The ejection
//   probability goes as g(U^2) / (U^3 |Ux|), g(w) = 6w - 1 - w^2; the
//   probability by passages that miss as the area of the unbinding disc
//   outside the collision radius, which grows with the disc's radius and
//   distance and shrinks with the collision radius, times U / |Ux|. Every
//   interval is widened by far more than the rounding of the chain's
//   doubles, and `factor` is asked with a margin of 0.5 %, so that a
//   proven orbit's re-evaluations could never have given the caveat.
bool ejection_steady(const OrbitReport& report, double e, double nudge, double factor);

// ejection_moved_by_nudge: whether the orbit evaluated at e - nudge or at
// e + nudge (the a and i of the report kept; a nudge past e = 0 or 1 left
// out) is not reported, cannot be ejected, or has t_ejec_myr or
// t_ejec_miss_myr beyond `factor` of the report's: the two re-evaluations
// that ejection_steady spares, and the judge of its proof.
bool ejection_moved_by_nudge(const OrbitReport& report, double a_au, double e, double inc_deg, double nudge,
                             double factor);

}  // namespace zelk::report
