// The unbinding disc of the b-plane and its part between the collision and
// the Hill radius.
#include "model/opik/ejection_by_miss.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/constants.h"
#include "model/planets.h"

namespace zelk {

namespace {

// The area common to a circle of radius r1 and one of radius r2 whose
// centres lie d apart.
double lens_area(double r1, double r2, double d) {
    if (!(r1 > 0.0) || !(r2 > 0.0)) return 0.0;
    if (std::isinf(r2)) return PI * r1 * r1;
    if (d >= r1 + r2) return 0.0;
    if (d <= std::fabs(r1 - r2)) {
        const double r = std::min(r1, r2);
        return PI * r * r;
    }
    const double cos1 = std::clamp((d * d + r1 * r1 - r2 * r2) / (2.0 * d * r1), -1.0, 1.0);
    const double cos2 = std::clamp((d * d + r2 * r2 - r1 * r1) / (2.0 * d * r2), -1.0, 1.0);
    const double kite = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
    return r1 * r1 * std::acos(cos1) + r2 * r2 * std::acos(cos2) - 0.5 * std::sqrt(std::max(kite, 0.0));
}

}  // namespace

UnbindingDisc unbinding_disc(const Encounter& en, double planet_mass) {
    const double c = planet_mass / (en.u * en.u);
    const double k = (1.0 - en.u * en.u) / (2.0 * en.u);
    const double binding = k - std::cos(en.theta);  // -A > 0 for a bound orbit
    UnbindingDisc disc;
    disc.centre_zeta = c * std::sin(en.theta) / binding;
    disc.radius = c * std::sqrt(1.0 - k * k) / binding;
    return disc;
}

double disc_area_in_annulus(const UnbindingDisc& disc, double inner, double outer) {
    const double area = lens_area(disc.radius, outer, disc.centre_zeta) - lens_area(disc.radius, inner, disc.centre_zeta);
    return std::max(area, 0.0);
}

EjectionByMiss evaluate_ejection_by_miss(const Encounter& en) {
    const UnbindingDisc disc = unbinding_disc(en, planet_row(en.planet).mass);
    EjectionByMiss miss;
    miss.p_ejec_miss = en.prob_factor * (disc_area_in_annulus(disc, en.sigma_col, en.r_hill) / PI);
    miss.t_ejec_miss = miss.p_ejec_miss > 0.0 ? en.period_yr / miss.p_ejec_miss
                                              : std::numeric_limits<double>::infinity();
    return miss;
}

}  // namespace zelk
