// Encounter geometry after Opik (1951): the Tisserand parameter fixes the
// size of the encounter velocity, U^2 = 3 - T, in units of the planet's
// circular speed; the body meets the planet where it crosses the planet's
// distance from the Sun, with radial velocity component Ux.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/constants.h"
#include "model/opik/geometry.h"
#include "model/planets.h"

namespace zelk {

namespace {

// The Hill radius depends on the planet alone: pow is evaluated once per
// planet (the same call, hence the same double) and kept for the process.
double hill_radius(std::int32_t planet) {
    static const std::array<double, PLANET_COUNT> radii = [] {
        std::array<double, PLANET_COUNT> r{};
        for (std::int32_t n = 1; n <= PLANET_COUNT; ++n) {
            r[static_cast<std::size_t>(n - 1)] = std::pow(planet_row(n).mass / 3.0, ONE_THIRD);
        }
        return r;
    }();
    return radii[static_cast<std::size_t>(planet - 1)];
}

}  // namespace

Applicability evaluate_geometry(Encounter& en) {
    const Planet& planet = planet_row(en.planet);

    en.x = en.a / planet.a_au;
    en.inc = PI * en.inc_deg / DEGREES_PER_HALF_TURN;
    en.tisserand = 1.0 / en.x + std::cos(en.inc) * 2.0 * std::sqrt((1.0 - en.e * en.e) * en.x);
    if (!(en.tisserand < TISSERAND_LIMIT)) return Applicability::impossible;

    en.u = std::sqrt(TISSERAND_LIMIT - en.tisserand);
    en.r_planet = planet.radius_km / KM_PER_AU / planet.a_au;
    // Gravitational focusing enlarges the planet's cross-section.
    en.sigma_col = en.r_planet * std::sqrt(1.0 + ((2.0 * planet.mass) / (en.u * en.u)) / en.r_planet);
    en.r_hill = hill_radius(en.planet);
    en.ux2 = (2.0 - 1.0 / en.x) - (1.0 - en.e * en.e) * en.x;

    // ux2 < 0: the orbit lies wholly inside or outside the planet's circle.
    if (en.ux2 < 0.0) return Applicability::impossible;
    // A grazing orbit (and ux2 exactly 0, whose collision probability would be
    // infinite) is beyond the theory.
    if (en.ux2 < UX2_METHOD_FAILS) return Applicability::method_fails;
    return Applicability::ok;
}

}  // namespace zelk
