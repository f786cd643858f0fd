#include "report/caveats.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/constants.h"
#include "model/opik/ejection.h"
#include "model/opik/ejection_by_miss.h"
#include "model/planets.h"
#include "model/resonance/resonances.h"
#include "report/steady_ejection.h"

namespace zelk::report {

namespace {

// The slow-encounter speeds, planet 1..8, measured by validation/run-accuracy
// (validation/accuracy.txt) over three directions of U together: where the
// median error of the change of a, at b from the collision radius to four
// collision radii, first falls to 5 % going up in U, interpolated in log U.
// Mercury and Mars stay within 5 % down to the slowest encounters measured,
// U = 0.035; that is their value. They scale the distant-encounter rule.
constexpr std::array<double, 8> SLOW_ENCOUNTER_U{0.035, 0.067, 0.071, 0.035, 0.46, 0.33, 0.18, 0.20};

// The slow-encounter speeds by direction, planet 1..8 (rows) and the angle
// theta of U from the planet's velocity at 10, 20, ..., 170 degrees
// (columns), measured by validation/run-directions
// (validation/directions.txt): the U above which the median error of the
// change of a, at b from 1.1 to 4 collision radii, stays within 5 % at
// every U measured up to 2.4, interpolated in log U. 0.035, the slowest U
// measured, where every U measured is within 5 %; infinity where even the
// fastest U measured is not (Jupiter at 150 degrees: every U flagged).
constexpr double THETA_STEP_DEG = 10.0;
constexpr std::size_t THETA_NODES = 17;
constexpr double ANY_U = std::numeric_limits<double>::infinity();
constexpr std::array<std::array<double, THETA_NODES>, 8> SLOW_ENCOUNTER_U_BY_THETA{{
    // Mercury
    {{0.15, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.12}},
    // Venus
    {{0.044, 0.047, 0.051, 0.064, 0.072, 0.071, 0.065, 0.06, 0.054, 0.061, 0.069, 0.075, 0.079, 0.076, 0.062, 0.054, 0.049}},
    // Earth
    {{0.045, 0.049, 0.051, 0.064, 0.072, 0.072, 0.072, 0.066, 0.053, 0.067, 0.076, 0.078, 0.079, 0.076, 0.058, 0.055, 0.053}},
    // Mars
    {{0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.036, 0.035, 0.035, 0.035, 0.037, 0.037, 0.035, 0.035, 0.035, 0.035, 0.035}},
    // Jupiter
    {{0.22, 0.24, 0.25, 0.25, 0.3, 0.35, 0.43, 0.45, 0.55, 0.7, 0.9, 0.95, 1.1, 1.6, ANY_U, 1.8, 0.86}},
    // Saturn
    {{0.17, 0.18, 0.18, 0.19, 0.23, 0.26, 0.3, 0.32, 0.27, 0.53, 0.62, 0.66, 0.63, 0.63, 0.52, 0.48, 0.48}},
    // Uranus
    {{0.097, 0.1, 0.1, 0.11, 0.14, 0.15, 0.17, 0.18, 0.14, 0.21, 0.24, 0.24, 0.21, 0.18, 0.13, 0.13, 0.13}},
    // Neptune
    {{0.1, 0.11, 0.11, 0.12, 0.14, 0.16, 0.18, 0.19, 0.15, 0.24, 0.26, 0.25, 0.23, 0.2, 0.14, 0.14, 0.14}},
}};

// A b-plane point is distant beyond DISTANT_FRACTION (U / U_slow)^2 Hill
// radii: the rule that follows the measured limits of 5 % within a factor
// of about 1.5 (docs/trust.md, "How far to trust the numbers").
constexpr double DISTANT_FRACTION = 0.05;

constexpr std::string_view SEPARATOR = ";";

double degrees(double radians) { return radians * DEGREES_PER_HALF_TURN / PI; }

// The texts made so far, each kept for the life of the process: a
// handful of combinations in practice. Each thread keeps those it has met,
// so that the lock is taken once per text and thread, not once per row
// by every thread evaluating a catalog.
const char* interned(const std::string& text) {
    thread_local std::unordered_map<std::string, const char*> met;
    if (const auto found = met.find(text); found != met.end()) return found->second;
    static std::mutex guard;
    static std::unordered_set<std::string> texts;
    const char* kept = nullptr;
    {
        const std::lock_guard<std::mutex> lock(guard);
        kept = texts.insert(text).first->c_str();
    }
    met.emplace(text, kept);
    return kept;
}

void add(std::string& text, std::string_view word) {
    if (!text.empty()) text += SEPARATOR;
    text += word;
}

std::string_view finished(const std::string& text) {
    if (text.empty()) return {};
    return interned(text);
}

// The planet's Hill radius in its radii: (m/3)^(1/3) a_p / R.
double hill_radius_rp(std::int32_t planet) {
    const Planet& row = planet_row(planet);
    return std::pow(row.mass / 3.0, ONE_THIRD) / (row.radius_km / KM_PER_AU / row.a_au);
}

// A resonance narrower than this share of a is not flagged: a catalog's
// heliocentric osculating a wobbles about its mean by short-period terms
// of relative size of order Jupiter's mass (the Sun's reflex motion and
// Jupiter's own pull), so a flag that narrow says nothing of the body's
// mean a (the Earth's and Mars's resonances with main-belt orbits).
double osculating_wobble() { return planet_row(5).mass; }  // Jupiter's

// The word of a resonance as the field writes it, the larger number first:
// the ratio of the longer period to the shorter (Jupiter's Hildas 3:2, the
// Kirkwood gap 2:1, Neptune's Plutinos 3:2); a tells interior from exterior.
std::string resonance_word(const Resonance& r) {
    const std::int32_t longer = std::max(r.k, r.h), shorter = std::min(r.k, r.h);
    return "resonance " + std::to_string(longer) + ":" + std::to_string(shorter);
}

bool slow(std::int32_t planet, double u, double theta_deg) { return u < slow_encounter_speed(planet, theta_deg); }

// Opik's probability grows as 1 / sin i without bound; an orbit within the
// collision radius of the planet's plane meets it at most as often as a
// coplanar one, whose probability is of order sigma U / |Ux|. The two meet
// at sin i about sigma (planet units).
bool near_coplanar(const Encounter& en) { return std::fabs(std::sin(en.inc)) < en.sigma_col; }

// The unbinding disc as shares of its area: beyond the Hill radius, and
// within the collision radius sigma of the part within the Hill radius.
struct DiscShares {
    double beyond_hill = 0;
    double hit_within_hill = 0;
};

DiscShares disc_shares(const Encounter& en) {
    const UnbindingDisc disc = unbinding_disc(en, planet_row(en.planet).mass);
    const double whole = PI * disc.radius * disc.radius;
    const double within_hill = disc_area_in_annulus(disc, 0.0, en.r_hill);
    DiscShares shares;
    shares.beyond_hill = disc_area_in_annulus(disc, en.r_hill, std::numeric_limits<double>::infinity()) / whole;
    shares.hit_within_hill = disc_area_in_annulus(disc, 0.0, std::min(en.sigma_col, en.r_hill)) / within_hill;
    return shares;
}

// t_ejec counts passages beyond the Hill radius for more than this share
// of its probability.
constexpr double BEYOND_HILL_SHARE = 0.1;
// Of the unbinding passages within the Hill radius, more than this share
// hits the planet.
constexpr double HIT_SHARE = 0.99;
// An ejection result is ill-conditioned when moving e by E_NUDGE either way
// changes t_ejec_myr or t_ejec_miss_myr by more than ILL_FACTOR, or whether
// the planet can eject the body at all: a change within the published
// uncertainty of a comet's e, and far within the model's own.
constexpr double E_NUDGE = 1e-4;
constexpr double ILL_FACTOR = 2.0;

bool ill_conditioned_ejection(const OrbitReport& report, double a_au, double e, double inc_deg) {
    // Most orbits are proven steady at a small part of the cost of the two
    // evaluations, which give the same answer for them.
    if (ejection_steady(report, e, E_NUDGE, ILL_FACTOR)) return false;
    return ejection_moved_by_nudge(report, a_au, e, inc_deg, E_NUDGE, ILL_FACTOR);
}

void add_ejection_caveats(std::string& text, const OrbitReport& report, double a_au, double e, double inc_deg) {
    const Encounter& en = report.encounter;
    const DiscShares shares = disc_shares(en);
    // p_ejec above 1: more than one ejection a revolution, t_ejec shorter
    // than the body's period.
    if (shares.beyond_hill > BEYOND_HILL_SHARE || en.p_ejec > 1.0) add(text, "ejection-beyond-hill");
    if (!(shares.hit_within_hill <= HIT_SHARE)) add(text, "unbinding-passages-hit");
    if (ill_conditioned_ejection(report, a_au, e, inc_deg)) add(text, "ill-conditioned-ejection");
}

}  // namespace

double slow_encounter_speed(std::int32_t planet) { return SLOW_ENCOUNTER_U[static_cast<std::size_t>(planet - 1)]; }

double slow_encounter_speed(std::int32_t planet, double theta_deg) {
    // The nearest node; below the first and above the last, that node.
    const double node = std::round(theta_deg / THETA_STEP_DEG) - 1.0;
    const double last = static_cast<double>(THETA_NODES - 1);
    const std::size_t k = static_cast<std::size_t>(std::clamp(std::isnan(node) ? 0.0 : node, 0.0, last));
    return SLOW_ENCOUNTER_U_BY_THETA[static_cast<std::size_t>(planet - 1)][k];
}

bool distant_encounter(std::int32_t planet, double u, double b_rp) {
    const double ratio = u / slow_encounter_speed(planet);
    return b_rp > DISTANT_FRACTION * (ratio * ratio) * hill_radius_rp(planet);
}

std::string_view orbit_caveats(const OrbitReport& report, double a_au, double e, double inc_deg,
                               const RealCollision& collision) {
    if (report.outcome == ReportOutcome::rejected) return {};
    const std::int32_t planet = report.encounter.planet;
    std::string text;
    if (in_co_orbital_zone(planet, a_au, e, inc_deg)) add(text, "co-orbital");
    const ResonancesContaining resonances = resonances_containing(planet, a_au, e, inc_deg);
    for (std::int32_t n = 0; n < resonances.count; ++n) {
        const Resonance& r = resonances.resonances[static_cast<std::size_t>(n)];
        if (r.half_width_au < osculating_wobble() * a_au) continue;
        add(text, resonance_word(r));
    }
    if (report.has_report) {
        if (slow(planet, report.u, degrees(report.encounter.theta))) add(text, "slow-encounter");
        if (report.ux_warning) add(text, "near-tangent");
        if (near_coplanar(report.encounter)) add(text, "near-coplanar");
        if (report.ejection == EjectionCase::possible) add_ejection_caveats(text, report, a_au, e, inc_deg);
    }
    if (collision.can_meet) {
        if (collision.tangent) add(text, "tangent-orbits");
        if (collision.coplanar) add(text, "coplanar-orbits");
        if (collision.comoving) add(text, "comoving-orbits");
    }
    return finished(text);
}

std::string_view bplane_caveats(std::int32_t planet, double u, double theta_deg, double b_rp) {
    std::string text;
    if (slow(planet, u, theta_deg)) add(text, "slow-encounter");
    if (distant_encounter(planet, u, b_rp)) add(text, "distant-encounter");
    return finished(text);
}

}  // namespace zelk::report
