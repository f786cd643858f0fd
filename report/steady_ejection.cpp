#include "report/steady_ejection.h"

#include <algorithm>
#include <cmath>

#include "model/constants.h"
#include "model/opik/ejection_by_miss.h"
#include "model/opik/element_check.h"
#include "model/planets.h"

namespace zelk::report {

namespace {

// Every interval is widened by this share of its ends: far above the
// rounding of the chain's doubles (some 1e-15), far below what a nudge of
// e moves.
constexpr double WIDEN = 1e-9;
// acos near 0 or pi turns an error of 1e-16 in its argument into up to
// 1.5e-8 radians: theta, and its sine, are widened by this much.
constexpr double ANGLE_WIDEN = 1e-6;
// The factor is asked with this margin.
constexpr double FACTOR_MARGIN = 0.995;
// A disc whose part outside the collision radius is less than this share of
// it is left to the re-evaluation: that part is a difference of areas that
// loses digits.
constexpr double LEAST_MISS_SHARE = 1e-3;

struct Range {
    double lo, hi;
};

// The interval between two values, widened by WIDEN of each end and
// `absolute`.
Range between(double one, double two, double absolute = 0.0) {
    const double lo = std::min(one, two), hi = std::max(one, two);
    return {lo - WIDEN * std::fabs(lo) - absolute, hi + WIDEN * std::fabs(hi) + absolute};
}

// The chain's formulas of U^2-dependent values (model/opik/geometry.cpp,
// extremes.cpp, ejection_by_miss.cpp), for the ends of an interval of U^2.
double collision_radius(double w, double r_planet, double m) {
    return r_planet * std::sqrt(1.0 + ((2.0 * m) / w) / r_planet);
}
double largest_deflection(double w, double r_planet, double m) {
    return 2.0 * std::atan((m / w) / collision_radius(w, r_planet, m));
}
double cos_theta(double w, double energy) { return ((1.0 + 2.0 * energy) - w) * 0.5 / std::sqrt(w); }
double disc_k(double w) { return (1.0 - w) / (2.0 * std::sqrt(w)); }
// 6U^2 - 1 - U^4: the share of passages within the Hill radius that unbind
// the body goes as it.
double unbinding(double w) { return (6.0 * w - 1.0) - w * w; }

// Two times more than `factor` apart (both infinite, or both finite).
bool far_apart(double one, double two, double factor) {
    if (std::isinf(one) || std::isinf(two)) return one != two;
    return one > factor * two || two > factor * one;
}

}  // namespace

bool ejection_steady(const OrbitReport& report, double e, double nudge, double factor) {
    const Encounter& en = report.encounter;
    const Planet& planet = planet_row(en.planet);
    const double m = planet.mass;
    const double x = en.x;
    const double most = factor * FACTOR_MARGIN;

    // q = x (1 - e^2) over the nudges; U^2 = 3 - T and Ux^2 at its ends.
    const double e_lo = std::max(e - nudge, 0.0), e_hi = e + nudge;
    const Range q = between((1.0 - e_hi * e_hi) * x, (1.0 - e_lo * e_lo) * x, WIDEN * x);
    if (!(q.lo > 0.0)) return false;
    const double cos_i = std::cos(en.inc);
    const double scale_w = TISSERAND_LIMIT + 1.0 / x + 2.0 * std::sqrt(q.hi);
    const Range w = between(TISSERAND_LIMIT - (1.0 / x + cos_i * 2.0 * std::sqrt(q.lo)),
                            TISSERAND_LIMIT - (1.0 / x + cos_i * 2.0 * std::sqrt(q.hi)), WIDEN * scale_w);
    const Range ux2 = between((2.0 - 1.0 / x) - q.hi, (2.0 - 1.0 / x) - q.lo, WIDEN * (2.0 + 1.0 / x + q.hi));
    // Reported (T < 3, Ux^2 past the method's limit) at every e'.
    if (!(w.lo > 0.0) || !(ux2.lo >= UX2_METHOD_FAILS)) return false;
    const Range u{std::sqrt(w.lo), std::sqrt(w.hi)};

    // cos theta is monotonic in U^2 where 1 + 2 energy + U^2 keeps its sign.
    const double c0 = 1.0 + 2.0 * en.energy;
    if (!((c0 + w.lo) * (c0 + w.hi) > 0.0)) return false;
    const Range cos_t = between(cos_theta(w.lo, en.energy), cos_theta(w.hi, en.energy),
                                WIDEN * (std::fabs(c0) + w.hi) / u.lo);
    if (!(cos_t.lo > -1.0 && cos_t.hi < 1.0)) return false;
    const Range theta{std::max(std::acos(cos_t.hi) - ANGLE_WIDEN, 0.0), std::min(std::acos(cos_t.lo) + ANGLE_WIDEN, PI)};
    // gamma_max and sigma shrink as U^2 grows.
    const Range gamma = between(largest_deflection(w.hi, en.r_planet, m), largest_deflection(w.lo, en.r_planet, m));
    const Range sigma = between(collision_radius(w.hi, en.r_planet, m), collision_radius(w.lo, en.r_planet, m));

    // The planet can eject the body at every e': energy_max > 0.
    const double theta_min_hi = std::max(theta.hi - gamma.lo, 0.0);
    const double cos_min = std::cos(theta_min_hi) - WIDEN;
    const double energy_max_lo = (2.0 * (cos_min >= 0.0 ? u.lo : u.hi) * cos_min + w.lo - 1.0) * 0.5;
    if (!(energy_max_lo > WIDEN)) return false;

    // t_ejec goes as U^3 |Ux| / g(U^2), g concave with its top at U^2 = 3.
    const double g_lo = std::min(unbinding(w.lo), unbinding(w.hi));
    const double g_hi = w.lo <= 3.0 && 3.0 <= w.hi ? unbinding(3.0) : std::max(unbinding(w.lo), unbinding(w.hi));
    if (!(g_lo > WIDEN)) return false;
    const double rate_lo = g_lo / (w.hi * u.hi * std::sqrt(ux2.hi));
    const double rate_hi = g_hi / (w.lo * u.lo * std::sqrt(ux2.lo));
    if (!(rate_hi < most * rate_lo)) return false;

    // The unbinding disc: centre D = c sin theta / (k - cos theta), radius
    // R = c sqrt(1 - k^2) / (k - cos theta), c = m / U^2, k falling with U^2.
    const Range c{m / w.hi, m / w.lo};
    const Range k = between(disc_k(w.hi), disc_k(w.lo), WIDEN * (1.0 + w.hi) / u.lo);
    const Range binding{k.lo - cos_t.hi, k.hi - cos_t.lo};
    if (!(binding.lo > 0.0)) return false;
    const double k2_lo = k.lo <= 0.0 && 0.0 <= k.hi ? 0.0 : std::min(k.lo * k.lo, k.hi * k.hi);
    const double k2_hi = std::max(k.lo * k.lo, k.hi * k.hi);
    if (!(k2_hi < 1.0)) return false;
    const double cos2_lo = cos_t.lo <= 0.0 && 0.0 <= cos_t.hi ? 0.0 : std::min(cos_t.lo * cos_t.lo, cos_t.hi * cos_t.hi);
    const double cos2_hi = std::max(cos_t.lo * cos_t.lo, cos_t.hi * cos_t.hi);
    const Range sin_t{std::max(std::sqrt(std::max(1.0 - cos2_hi, 0.0)) - ANGLE_WIDEN, 0.0),
                      std::sqrt(1.0 - cos2_lo) + ANGLE_WIDEN};
    const Range centre = between(c.lo * sin_t.lo / binding.hi, c.hi * sin_t.hi / binding.lo);
    const Range radius = between(c.lo * std::sqrt(1.0 - k2_hi) / binding.hi, c.hi * std::sqrt(1.0 - k2_lo) / binding.lo);
    // Within the Hill radius whole: the outer circle cuts nothing.
    if (!(centre.hi + radius.hi < en.r_hill * (1.0 - WIDEN))) return false;
    // Within the collision radius whole at every e': every unbinding
    // passage hits, t_ejec_miss_myr infinite throughout.
    if (centre.hi + radius.hi < sigma.lo * (1.0 - WIDEN)) return true;
    // Otherwise the part outside the collision radius, which grows with
    // D and R and shrinks with sigma, times U / |Ux|.
    const double miss_lo = disc_area_in_annulus({centre.lo, radius.lo}, sigma.hi, en.r_hill);
    const double miss_hi = disc_area_in_annulus({centre.hi, radius.hi}, sigma.lo, en.r_hill);
    if (!(miss_lo >= LEAST_MISS_SHARE * PI * radius.hi * radius.hi)) return false;
    return miss_hi * u.hi * std::sqrt(ux2.hi) < most * miss_lo * u.lo * std::sqrt(ux2.lo);
}

bool ejection_moved_by_nudge(const OrbitReport& report, double a_au, double e, double inc_deg, double nudge,
                             double factor) {
    for (const double nudged : {e - nudge, e + nudge}) {
        if (element_problem(a_au, nudged, inc_deg) != nullptr) continue;  // past e = 0 or 1
        const OrbitReport other = report_orbit(report.encounter.planet, a_au, nudged, inc_deg);
        if (!other.has_report || other.ejection != EjectionCase::possible) return true;
        if (far_apart(other.t_ejec_myr, report.t_ejec_myr, factor) ||
            far_apart(other.t_ejec_miss_myr, report.t_ejec_miss_myr, factor)) {
            return true;
        }
    }
    return false;
}

}  // namespace zelk::report
