// Plain-text tables, two significant digits: these are measurements, not
// the calculator's numbers.
#include "validation/accuracy_report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/planets.h"
#include "validation/accuracy_sample.h"
#include "validation/encounter_comparison.h"
#include "validation/encounter_integration.h"

namespace zelk::validation {

namespace {

// A relative error as a percentage, two significant digits ("0.12%",
// "5.9%", "130%"); "-" for no value.
std::string percent(double share, bool present = true) {
    if (!present || std::isnan(share)) return "-";
    if (std::isinf(share)) return "inf";
    char text[32];
    const double p = share * 100.0;
    if (p >= 10.0) std::snprintf(text, sizeof text, "%.0f%%", p);
    else std::snprintf(text, sizeof text, "%.2g%%", p);
    return text;
}

std::string scientific(double value, bool present = true) {
    if (!present) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", value);
    return text;
}

std::string b_range(int bb, double hill_rp) {
    char text[48];
    const double hi = bb + 1 < B_BINS ? B_EDGES_RP[bb + 1] : hill_rp;
    if (bb == 0) std::snprintf(text, sizeof text, "sigma-%g", hi);
    else if (bb + 1 == B_BINS) std::snprintf(text, sizeof text, "%g-RHill", B_EDGES_RP[bb]);
    else std::snprintf(text, sizeof text, "%g-%g", B_EDGES_RP[bb], hi);
    return text;
}

std::string u_range(int ub) {
    char text[32];
    std::snprintf(text, sizeof text, "%g-%g", U_EDGES[ub], U_EDGES[ub + 1]);
    return text;
}

std::string name_of(std::int32_t planet) { return std::string(short_name(planet_row(planet))); }

}  // namespace

void write_method(std::FILE* out) {
    std::fprintf(out,
                 "The b-plane theory (post_encounter) against the restricted three-body problem\n"
                 "\n"
                 "Integrated: Sun, planet and massless body, heliocentric with the Sun's reflex motion (the\n"
                 "circular restricted problem, mu = m/(1+m)); the planet on its circle of radius a_p with\n"
                 "angular speed sqrt(1+m). GSL odeiv2, rk8pd, eps_abs = eps_rel = %g.\n"
                 "Set-up: the orbit with the model's a, e, i, its node on the planet's path; omega and the\n"
                 "time of the node moved until the unperturbed closest approach lies at (xi, zeta); started\n"
                 "%g Hill radii before on the two-body orbit (at most half a year before), read at the same\n"
                 "distance after (osculating heliocentric elements, G M_sun = 1).\n"
                 "Errors: Delta a relative, |Da_theory - Da_integrated| / max(|Da_integrated|, floor), the floor\n"
                 "%g of the smaller extreme |Delta a| at that b; e' and i' absolute. Spread: the largest change\n"
                 "of the integrated Delta a when started and read at 2 or 8 Hill radii instead, same scale.\n",
                 MEASUREMENT_TOLERANCE, READ_HILL_RADII, DELTA_A_FLOOR_SHARE);
}

void write_checks(std::FILE* out, const std::vector<CheckResult>& checks) {
    std::fprintf(out, "\nChecks of the integration (representative encounters; b in planetary radii, psi = 60 deg)\n");
    std::fprintf(out, "%-8s %5s %5s %6s %9s %6s", "planet", "U", "theta", "b", "Da", "steps");
    for (double tolerance : CHECK_TOLERANCES) std::fprintf(out, " tol%-6.0e", tolerance);
    std::fprintf(out, " %8s %8s %8s %8s\n", "Jacobi", "m=0 a", "m=0 e", "m=0 i");
    for (const CheckResult& c : checks) {
        std::fprintf(out, "%-8s %5g %5g %6g ", name_of(c.which.planet).c_str(), c.which.u, c.which.theta_deg, c.which.b_rp);
        if (!c.done) {
            std::fprintf(out, "not compared\n");
            continue;
        }
        std::fprintf(out, "%9.2e %6ld", c.delta_a, c.steps);
        for (double change : c.tolerance_change) std::fprintf(out, " %9.1e", change);
        std::fprintf(out, " %8.1e %8.1e %8.1e %8.1e\n", c.jacobi_change, c.massless_a, c.massless_e,
                     c.massless_inc_deg);
    }
    std::fprintf(out, "(tolNN: |Da(tol) - Da(1e-14)| / |Da(1e-14)|; Jacobi: largest |dJ/J|; m=0: the orbit read\n"
                      "with a massless planet against the incoming one, |da/a|, |de|, |di| in degrees)\n");

    std::fprintf(out, "\nDrift of the reading: (Da(D) - Da(%g RHill)) / |Da|, started and read at D; and the Sun fixed\n",
                 READ_HILL_RADII);
    std::fprintf(out, "%-8s %5s %5s %6s", "planet", "U", "theta", "b");
    for (double d : DRIFT_HILL_RADII) std::fprintf(out, " %6gRH", d);
    std::fprintf(out, " %9s\n", "fixed Sun");
    for (const CheckResult& c : checks) {
        if (!c.done) continue;
        std::fprintf(out, "%-8s %5g %5g %6g", name_of(c.which.planet).c_str(), c.which.u, c.which.theta_deg, c.which.b_rp);
        for (double d : c.drift) std::fprintf(out, " %+8.1e", d);
        std::fprintf(out, " %+9.1e\n", c.fixed_sun_change);
    }
}

void write_planet(std::FILE* out, const PlanetAccuracy& acc) {
    std::fprintf(out, "\n%s (Hill radius %.0f planetary radii): %d encounters, %d compared; %d not placed, "
                      "%d collided, %d captured, %d unbound after, %d read at the time limit\n",
                 name_of(acc.planet).c_str(), acc.hill_rp, acc.encounters, acc.compared, acc.not_placed, acc.collided,
                 acc.captured, acc.unbound, acc.not_read);
    if (acc.unbound > 0) {
        std::fprintf(out, "Bound after by one side only: %d of the %d unbound (bound by the theory only %d, by the "
                          "integration only %d); by U, theory only / integration only:",
                     acc.unbound_integrated_only + acc.unbound_theory_only, acc.unbound, acc.unbound_integrated_only,
                     acc.unbound_theory_only);
        for (int ub = 0; ub < U_BINS; ++ub) {
            std::fprintf(out, " %s %d/%d", u_range(ub).c_str(), acc.unbound_integrated_only_by_u[ub],
                         acc.unbound_theory_only_by_u[ub]);
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "Delta a, median / worst relative error; U (rows) by b in planetary radii (columns)\n");
    std::fprintf(out, "%-10s", "U | b");
    for (int bb = 0; bb < B_BINS; ++bb) std::fprintf(out, " %15s", b_range(bb, acc.hill_rp).c_str());
    std::fprintf(out, "\n");
    for (int ub = 0; ub < U_BINS; ++ub) {
        std::fprintf(out, "%-10s", u_range(ub).c_str());
        for (int bb = 0; bb < B_BINS; ++bb) {
            const BinStatistics& bin = acc.bins[ub][bb];
            const bool any = bin.delta_a.count > 0;
            const std::string cell = any ? percent(bin.delta_a.median) + " / " + percent(bin.delta_a.worst) : "-";
            std::fprintf(out, " %15s", cell.c_str());
        }
        std::fprintf(out, "\n");
    }

    std::fprintf(out, "%-10s %-12s %9s %5s %8s %8s %8s %9s %9s %9s %9s\n", "U", "b (Rp)", "b/RHill", "n",
                 "Da med", "Da worst", "spread", "e' med", "e' worst", "i' med", "i' worst");
    for (int ub = 0; ub < U_BINS; ++ub) {
        for (int bb = 0; bb < B_BINS; ++bb) {
            const BinStatistics& bin = acc.bins[ub][bb];
            if (bin.encounters == 0) continue;
            const double lo = B_EDGES_RP[bb] / acc.hill_rp;
            const double hi = (bb + 1 < B_BINS ? B_EDGES_RP[bb + 1] : acc.hill_rp) / acc.hill_rp;
            char hill[32];
            std::snprintf(hill, sizeof hill, "%.2g-%.2g", lo, std::fmin(hi, 1.0));
            const bool any = bin.delta_a.count > 0;
            std::fprintf(out, "%-10s %-12s %9s %5d %8s %8s %8s %9s %9s %9s %9s\n", u_range(ub).c_str(),
                         b_range(bb, acc.hill_rp).c_str(), hill, bin.delta_a.count,
                         percent(bin.delta_a.median, any).c_str(), percent(bin.delta_a.worst, any).c_str(),
                         percent(bin.spread_median, any).c_str(), scientific(bin.e.median, any).c_str(),
                         scientific(bin.e.worst, any).c_str(), scientific(bin.inc_deg.median, any).c_str(),
                         scientific(bin.inc_deg.worst, any).c_str());
        }
    }
    std::fprintf(out, "(e' absolute; i' absolute, degrees)\n");

    std::fprintf(out, "Per U: median Delta a error at b up to %g sigma; b beyond which the median error at each b stays above %s\n",
                 TYPICAL_B_OVER_SIGMA, percent(CAVEAT_ERROR).c_str());
    for (std::size_t k = 0; k < acc.u.size(); ++k) {
        char b_text[32];
        if (std::isinf(acc.distant_b_rp[k])) std::snprintf(b_text, sizeof b_text, "beyond RHill");
        else std::snprintf(b_text, sizeof b_text, "%.0f Rp (%.2g RHill)", acc.distant_b_rp[k],
                           acc.distant_b_rp[k] / acc.hill_rp);
        std::fprintf(out, "  U %-5g  typical %7s  above 5%% from %s\n", acc.u[k], percent(acc.typical_error[k]).c_str(),
                     b_text);
    }
}

void write_thresholds(std::FILE* out, const std::vector<PlanetAccuracy>& planets) {
    std::fprintf(out, "\nThresholds (Delta a error %s)\n", percent(CAVEAT_ERROR).c_str());
    std::fprintf(out, "%-8s %10s   %s\n", "planet", "slow U <", "distant b > (planetary radii, Hill radii), by U");
    for (const PlanetAccuracy& acc : planets) {
        char slow[32];
        if (acc.slow_u == 0.0) std::snprintf(slow, sizeof slow, "<%g", acc.u.front());
        else if (std::isinf(acc.slow_u)) std::snprintf(slow, sizeof slow, ">%g", acc.u.back());
        else std::snprintf(slow, sizeof slow, "%.2g", acc.slow_u);
        std::fprintf(out, "%-8s %10s  ", name_of(acc.planet).c_str(), slow);
        for (std::size_t k = 0; k < acc.u.size(); ++k) {
            if (acc.u[k] < acc.slow_u) continue;
            if (std::isinf(acc.distant_b_rp[k])) std::fprintf(out, " %g:-", acc.u[k]);
            else std::fprintf(out, " %g:%.0f(%.2g)", acc.u[k], acc.distant_b_rp[k], acc.distant_b_rp[k] / acc.hill_rp);
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "(U:b(b/RHill) for each U at or above the slow threshold; '-': below 5%% out to the Hill radius)\n");
}

namespace {

std::string speed(double u, const std::vector<double>& grid_u) {
    char text[32];
    if (u == 0.0) std::snprintf(text, sizeof text, "<%g", grid_u.front());
    else if (std::isinf(u)) std::snprintf(text, sizeof text, ">%g", grid_u.back());
    else std::snprintf(text, sizeof text, "%.2g", u);
    return text;
}

// The impact parameters of a direction grid, "1.1-4" collision radii.
std::string sigma_range(const std::vector<double>& b_over_sigma) {
    char text[48];
    const auto [low, high] = std::minmax_element(b_over_sigma.begin(), b_over_sigma.end());
    if (*low == *high) std::snprintf(text, sizeof text, "%g", *low);
    else std::snprintf(text, sizeof text, "%g-%g", *low, *high);
    return text;
}

void write_theta_header(std::FILE* out, const char* corner, const std::vector<double>& theta_deg) {
    std::fprintf(out, "%-7s", corner);
    for (double theta : theta_deg) std::fprintf(out, " %6g", theta);
    std::fprintf(out, "\n");
}

}  // namespace

void write_directions(std::FILE* out, const DirectionAccuracy& acc) {
    int encounters = 0, compared = 0, one_side = 0;
    for (const DirectionCell& cell : acc.cells) {
        encounters += cell.encounters;
        compared += cell.compared;
        one_side += cell.bound_one_side;
    }
    std::fprintf(out, "\n%s by direction: %d encounters at b %s sigma, %d compared, %d bound after by one side only\n",
                 name_of(acc.planet).c_str(), encounters, sigma_range(acc.b_over_sigma).c_str(), compared, one_side);
    std::fprintf(out, "Delta a, median relative error; U (rows) by theta in degrees (columns); '-': no bound orbit\n");
    write_theta_header(out, "U|theta", acc.theta_deg);
    for (std::size_t iu = 0; iu < acc.u.size(); ++iu) {
        std::fprintf(out, "%-7g", acc.u[iu]);
        for (std::size_t it = 0; it < acc.theta_deg.size(); ++it) {
            const DirectionCell& cell = acc.cell(iu, it);
            std::fprintf(out, " %6s", percent(cell.delta_a.median, cell.compared > 0).c_str());
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "Spread of the reading (2 or 8 Hill radii instead of %g), median\n", READ_HILL_RADII);
    write_theta_header(out, "U|theta", acc.theta_deg);
    for (std::size_t iu = 0; iu < acc.u.size(); ++iu) {
        std::fprintf(out, "%-7g", acc.u[iu]);
        for (std::size_t it = 0; it < acc.theta_deg.size(); ++it) {
            const DirectionCell& cell = acc.cell(iu, it);
            std::fprintf(out, " %6s", percent(cell.spread_median, cell.compared > 0).c_str());
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "Bound after by one side only (theory or integration), encounters of the cell\n");
    write_theta_header(out, "U|theta", acc.theta_deg);
    for (std::size_t iu = 0; iu < acc.u.size(); ++iu) {
        std::fprintf(out, "%-7g", acc.u[iu]);
        for (std::size_t it = 0; it < acc.theta_deg.size(); ++it) {
            const DirectionCell& cell = acc.cell(iu, it);
            if (cell.encounters == 0) std::fprintf(out, " %6s", "-");
            else std::fprintf(out, " %6d", cell.bound_one_side);
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "%-7s", "slow U<");
    for (double u : acc.slow_u) std::fprintf(out, " %6s", speed(u, acc.u).c_str());
    std::fprintf(out, "\n");
}

void write_direction_thresholds(std::FILE* out, const std::vector<DirectionAccuracy>& planets) {
    if (planets.empty()) return;
    std::fprintf(out, "\nSlow-encounter speed by theta (median Delta a error at b %s sigma above %s for some U\n"
                      "at or above it)\n",
                 sigma_range(planets.front().b_over_sigma).c_str(), percent(CAVEAT_ERROR).c_str());
    write_theta_header(out, "planet", planets.front().theta_deg);
    for (const DirectionAccuracy& acc : planets) {
        std::fprintf(out, "%-7s", name_of(acc.planet).c_str());
        for (double u : acc.slow_u) std::fprintf(out, " %6s", speed(u, acc.u).c_str());
        std::fprintf(out, "\n");
    }
}

}  // namespace zelk::validation
