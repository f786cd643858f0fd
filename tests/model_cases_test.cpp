// The evaluation chain on worked cases, compared to the significant digits
// given for each value (nine where the report prints them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/constants.h"
#include "model/evaluation.h"
#include "model/planets.h"
#include "model/reported_quantities.h"

namespace {

using zelk::Applicability;
using zelk::EjectionCase;
using zelk::Encounter;


// Number of significant digits written in a decimal like "-8.98207732E-05".
int significant_digits(const char* text) {
    int count = 0;
    bool leading = true;
    for (const char* p = text; *p && *p != 'E' && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (leading && *p == '0') continue;
        leading = false;
        ++count;
    }
    return count == 0 ? 1 : count;
}

std::string rounded(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

struct Expected {
    const char* label;
    double (*value)(const Encounter&);
    const char* digits;
};

struct WorkedCase {
    const char* name;
    std::int32_t planet;
    double a, e, inc_deg;
    Applicability outcome;
    std::vector<Expected> values;
};

// The values as the report prints them.
double gamma_max_deg(const Encounter& en) { return zelk::gamma_max_deg(en); }
double sigma_col_rp(const Encounter& en) { return zelk::collision_radius_rp(en); }
double r_hill_rp(const Encounter& en) { return zelk::hill_radius_rp(en); }
double t_col_myr(const Encounter& en) { return zelk::t_col_myr(en); }
double t_ejec_myr(const Encounter& en) { return zelk::t_ejec_myr(en); }

#define FIELD(name) Expected{#name, [](const Encounter& en) { return en.name; }
#define DERIVED(function) Expected{#function, function

const WorkedCase worked_cases[] = {
    {"Jupiter a=4 e=0.5 i=10: every field",
     5, 4, 0.5, 10, Applicability::ok,
     {FIELD(x), "0.768816791"}, FIELD(tisserand), "2.79632776"}, FIELD(u), "0.451300614"},
      FIELD(ux2), "0.122687407"}, FIELD(r_planet), "8.98207732E-05"}, FIELD(sigma_col), "9.22066471E-04"},
      FIELD(r_hill), "0.0682751238"}, FIELD(energy), "-0.65035"}, FIELD(theta), "2.16373265"},
      FIELD(gamma_max), "2.75316829"}, FIELD(theta_min), "0"}, FIELD(theta_max), "3.14159265358979"},
      FIELD(energy_max), "0.0531367359"}, FIELD(energy_min), "-0.849464492"}, FIELD(a_max), "-48.9567143"},
      FIELD(a_min), "3.06239993"}, FIELD(prob_factor), "2.36181474"}, FIELD(p_col), "2.00803042E-06"},
      FIELD(p_hill), "0.0110095817"}, FIELD(t_col), "3984003.39"}, FIELD(p_ejec), "5.5391794E-06"},
      FIELD(t_ejec), "1444257.25"}, DERIVED(sigma_col_rp), "10.2656261"}, DERIVED(r_hill_rp), "760.126209"},
      DERIVED(gamma_max_deg), "157.744923"}, DERIVED(t_col_myr), "3.98400339"}, DERIVED(t_ejec_myr), "1.44425725"}}},
    {"Earth, the prompt's example: theta_min clipped, warning band",
     3, 1.33, 0.26, 1.09, Applicability::ok,
     {FIELD(tisserand), "2.97866505"}, FIELD(u), "0.146064897"}, DERIVED(sigma_col_rp), "2.77356143"},
      DERIVED(r_hill_rp), "235.864202"}, FIELD(theta), "0.681994"}, FIELD(gamma_max), "1.757433"},
      FIELD(theta_min), "0"}, FIELD(theta_max), "2.439427"}, DERIVED(gamma_max_deg), "100.693479"},
      FIELD(a_min), "0.832161245"}, FIELD(a_max), "1.45658944"}, FIELD(ux2), "0.0080283"},
      FIELD(prob_factor), "27.2776"}, DERIVED(t_col_myr), "4.03035558"}, FIELD(energy_max), "-0.343"}}},
    {"Earth, retrograde",
     3, 1.5, 0.5, 179.9, Applicability::ok,
     {FIELD(tisserand), "-1.45465045"}, FIELD(u), "2.11060428"}}},
    {"Jupiter a=3.5 e=0.6 i=10: both clips, ejection",
     5, 3.5, 0.6, 10, Applicability::ok,
     {FIELD(theta_min), "0"}, FIELD(theta_max), "3.14159265358979"}, FIELD(energy_max), "0.0808"},
      FIELD(a_min), "3.02603953"}, DERIVED(t_ejec_myr), "0.933342386"}}},
    {"Jupiter retrograde: no clip, still unbound",
     5, 10, 0.9, 150, Applicability::ok,
     {FIELD(theta_min), "0.818"}, DERIVED(t_ejec_myr), "13.3518858"}}},
    {"Jupiter, long-period comet: very short ejection time",
     5, 1000, 0.995, 0.01, Applicability::ok,
     {DERIVED(t_ejec_myr), "5.08096922E-05"}}},
    {"Mercury: small deflection, no clip",
     1, 0.5, 0.4, 3, Applicability::ok,
     {DERIVED(gamma_max_deg), "3.02374285"}, FIELD(a_min), "0.475368441"}, FIELD(a_max), "0.527162876"}}},
    {"Neptune: no warning, cannot eject",
     8, 30.5, 0.3, 5, Applicability::ok,
     {DERIVED(t_col_myr), "7767.8689"}}},
    {"Earth, Tisserand above 3", 3, 3, 0.1, 5, Applicability::impossible, {FIELD(tisserand), "3.767"}}},
    {"Earth, Tisserand exactly 3", 3, 1, 0, 0, Applicability::impossible, {FIELD(tisserand), "3"}}},
    {"Earth, never crosses: ux2 negative",
     3, 1.5, 0.1, 60, Applicability::impossible, {FIELD(tisserand), "1.885"}, FIELD(ux2), "-0.152"}}},
    {"Earth, grazing: ux2 in the failure band", 3, 2, 0.5001, 10, Applicability::method_fails, {FIELD(ux2), "0.0002"}}},
    {"Earth, tangent: ux2 exactly 0", 3, 2, 0.5, 10, Applicability::method_fails, {FIELD(ux2), "0"}}},
};

#undef FIELD
#undef DERIVED

TEST(WorkedCases, GiveTheOutcomeAndEveryDigit) {
    for (const WorkedCase& c : worked_cases) {
        Encounter en = zelk::make_encounter(c.planet, c.a, c.e, c.inc_deg);
        EXPECT_EQ(zelk::evaluate_encounter(en), c.outcome) << c.name;
        for (const Expected& v : c.values) {
            const int digits = significant_digits(v.digits);
            EXPECT_EQ(rounded(v.value(en), digits), rounded(std::strtod(v.digits, nullptr), digits))
                << c.name << ": " << v.label;
        }
    }
}

TEST(WorkedCases, EjectionDependsOnTheSignOfTheLargestEnergy) {
    Encounter bound = zelk::make_encounter(3, 1.33, 0.26, 1.09);
    Encounter unbound = zelk::make_encounter(5, 4, 0.5, 10);
    ASSERT_EQ(zelk::evaluate_encounter(bound), Applicability::ok);
    ASSERT_EQ(zelk::evaluate_encounter(unbound), Applicability::ok);
    EXPECT_EQ(zelk::ejection_case(bound), EjectionCase::cannot);
    EXPECT_EQ(bound.t_ejec, 0.0) << "nothing is computed when the orbit stays bound";
    EXPECT_EQ(zelk::ejection_case(unbound), EjectionCase::possible);

    // energy_max exactly 0: no ejection is computed.
    Encounter marginal = unbound;
    marginal.energy_max = 0.0;
    marginal.t_ejec = marginal.p_ejec = -1.0;
    zelk::evaluate_ejection(marginal);
    EXPECT_EQ(zelk::ejection_case(marginal), EjectionCase::marginal);
    EXPECT_EQ(marginal.t_ejec, -1.0);
}

}  // namespace
