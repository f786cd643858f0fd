// Every field of the evaluation chain, and every reported quantity, must be
// the very double that the formulas give when evaluated in IEEE double
// precision in the grouping written, left to right. The formulas are written
// out here once more, step by step, and compared bit for bit over many
// random orbits of every planet: a regrouped product, a cube root for the
// Hill radius, or a threshold taken as the double nearest 0.001 shows here
// even where nine printed digits hide it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "model/constants.h"
#include "model/opik/evaluation.h"
#include "model/planets.h"
#include "model/opik/reported_quantities.h"

namespace {

using zelk::Applicability;
using zelk::Encounter;

// pi as the calculator has always computed it at start, at run time.
volatile double one = 1.0;
const double pi = std::atan(one) * 8.0 * 0.5;

TEST(WrittenGrouping, PiIsTheValueTheCalculatorComputes) {
    EXPECT_TRUE(std::memcmp(&pi, &zelk::PI, sizeof pi) == 0) << zelk::PI << " vs " << pi;
}

// The chain as the formulas read, filling a record of its own.
Applicability evaluate_as_written(Encounter& w) {
    const zelk::Planet& p = zelk::planet_row(w.planet);
    w.x = w.a / p.a_au;
    w.inc = pi * w.inc_deg / 180.0;
    w.tisserand = 1.0 / w.x + std::cos(w.inc) * 2.0 * std::sqrt((1.0 - w.e * w.e) * w.x);
    if (!(w.tisserand < 3.0)) return Applicability::impossible;
    w.u = std::sqrt(3.0 - w.tisserand);
    w.r_planet = p.radius_km / 1.496e8 / p.a_au;
    w.sigma_col = w.r_planet * std::sqrt(1.0 + ((2.0 * p.mass) / (w.u * w.u)) / w.r_planet);
    w.r_hill = std::pow(p.mass / 3.0, 0.3333333333333333);
    w.ux2 = (2.0 - 1.0 / w.x) - (1.0 - w.e * w.e) * w.x;
    if (w.ux2 < 0.0) return Applicability::impossible;
    if (w.ux2 < static_cast<double>(0.001f)) return Applicability::method_fails;  // also ux2 = 0

    w.energy = -(0.5 / w.x);
    w.theta = std::acos(((1.0 + 2.0 * w.energy) - w.u * w.u) * 0.5 / w.u);
    w.gamma_max = 2.0 * std::atan((p.mass / (w.u * w.u)) / w.sigma_col);
    w.theta_max = w.theta + w.gamma_max;
    w.theta_min = w.theta - w.gamma_max;
    if (w.theta_min < 0.0) w.theta_min = 0.0;
    if (w.theta_max > pi) w.theta_max = pi;
    w.energy_max = (2.0 * w.u * std::cos(w.theta_min) + w.u * w.u - 1.0) * 0.5;
    w.energy_min = (2.0 * w.u * std::cos(w.theta_max) + w.u * w.u - 1.0) * 0.5;
    w.a_max = -((0.5 / w.energy_max) * p.a_au);
    w.a_min = -((0.5 / w.energy_min) * p.a_au);

    w.prob_factor = ((w.u / std::sqrt(w.ux2)) / std::sin(w.inc)) / pi;
    w.p_col = (w.sigma_col * w.sigma_col) * w.prob_factor;
    w.p_hill = (w.r_hill * w.r_hill) * w.prob_factor;
    w.period_yr = std::pow(w.a, 1.5);
    w.t_col = std::pow(w.a, 1.5) / w.p_col;

    if (w.energy_max > 0.0) {
        const double u2 = w.u * w.u;
        double f = ((6.0 * u2 - 1.0) - u2 * u2) * (((p.mass / u2) * (p.mass / u2)) * 0.25);
        f = f / ((0.0 - w.energy) * (0.0 - w.energy));
        f = f / (w.r_hill * w.r_hill);
        w.p_ejec = f * w.p_hill;
        w.t_ejec = std::pow(w.a, 1.5) / w.p_ejec;
    }
    return Applicability::ok;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

#define EXPECT_SAME_DOUBLE(field) \
    EXPECT_TRUE(same_bits(got.field, want.field)) << #field << ": " << got.field << " vs " << want.field << " for " << label

TEST(WrittenGrouping, EveryFieldIsTheFormulaBitForBit) {
    std::mt19937_64 random(1951);
    std::uniform_real_distribution<double> log_scale(std::log(0.3), std::log(6.0));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int reports = 0;
    for (int n = 0; n < 40000; ++n) {
        const std::int32_t planet = 1 + n % zelk::PLANET_COUNT;
        const double a = zelk::planet_row(planet).a_au * std::exp(log_scale(random));
        const double e = unit(random);
        const double inc_deg = 180.0 * unit(random);
        if (e <= 0.0 || inc_deg <= 0.0) continue;
        Encounter got = zelk::make_encounter(planet, a, e, inc_deg);
        Encounter want = got;
        const std::string label = "planet " + std::to_string(planet) + " a=" + std::to_string(a);
        ASSERT_EQ(zelk::evaluate_encounter(got), evaluate_as_written(want)) << label;

        EXPECT_SAME_DOUBLE(x);
        EXPECT_SAME_DOUBLE(inc);
        EXPECT_SAME_DOUBLE(tisserand);
        EXPECT_SAME_DOUBLE(u);
        EXPECT_SAME_DOUBLE(r_planet);
        EXPECT_SAME_DOUBLE(sigma_col);
        EXPECT_SAME_DOUBLE(r_hill);
        EXPECT_SAME_DOUBLE(ux2);
        EXPECT_SAME_DOUBLE(energy);
        EXPECT_SAME_DOUBLE(theta);
        EXPECT_SAME_DOUBLE(gamma_max);
        EXPECT_SAME_DOUBLE(theta_min);
        EXPECT_SAME_DOUBLE(theta_max);
        EXPECT_SAME_DOUBLE(energy_max);
        EXPECT_SAME_DOUBLE(energy_min);
        EXPECT_SAME_DOUBLE(a_min);
        EXPECT_SAME_DOUBLE(a_max);
        EXPECT_SAME_DOUBLE(period_yr);
        EXPECT_SAME_DOUBLE(prob_factor);
        EXPECT_SAME_DOUBLE(p_col);
        EXPECT_SAME_DOUBLE(p_hill);
        EXPECT_SAME_DOUBLE(t_col);
        EXPECT_SAME_DOUBLE(p_ejec);
        EXPECT_SAME_DOUBLE(t_ejec);
        if (::testing::Test::HasFailure()) return;

        // The values as the report prints them.
        EXPECT_TRUE(same_bits(zelk::collision_radius_rp(got), want.sigma_col / want.r_planet)) << label;
        EXPECT_TRUE(same_bits(zelk::hill_radius_rp(got), want.r_hill / want.r_planet)) << label;
        EXPECT_TRUE(same_bits(zelk::gamma_max_deg(got), want.gamma_max * 180.0 / pi)) << label;
        EXPECT_TRUE(same_bits(zelk::t_col_myr(got), want.t_col / 1e6)) << label;
        EXPECT_TRUE(same_bits(zelk::t_ejec_myr(got), want.t_ejec / 1e6)) << label;
        EXPECT_EQ(zelk::a_max_unbound(got), want.a_max < 0.0) << label;
        EXPECT_EQ(zelk::ux_warning(got), want.ux2 < static_cast<double>(0.01f) && want.ux2 > 0.0) << label;
        if (want.tisserand < 3.0 && want.ux2 >= static_cast<double>(0.001f)) ++reports;
    }
    EXPECT_GT(reports, 5000) << "too few orbits reached the full report";
}

}  // namespace
