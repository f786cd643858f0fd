// The b-plane map evaluates the encounter velocity once per map (the report
// layer's OrbitEncounter): each point must still be the very report of the
// user-unit post_encounter, bit for bit, and each point's outcome and value
// the quantity of that report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "map/evaluation/bplane_map.h"
#include "model/planets.h"
#include "report/bplane_report.h"
#include "report/names.h"
#include "tests/support/encounter_orbits.h"

namespace zelk::map::test {
namespace {

using zelk::test_support::encounter_orbits;
using zelk::test_support::EncounterOrbit;
using zelk::test_support::every_case;

// Bit for bit: the same 64 bits (so that -0 differs from 0 and a NaN
// equals only itself).
bool same_bits(double first, double second) { return std::memcmp(&first, &second, sizeof first) == 0; }

// Points over the b-plane in collision radii: the planet's centre, within
// the disc, at its edge, the region of large deflections and far away,
// with exact zeros on either axis.
std::vector<double> coordinates_in_collision_radii() {
    return {-40.0, -7.3, -2.0, -1.0, -0.31, 0.0, 0.17, 0.5, 1.0, 1.4, 3.0, 11.0, 39.99};
}

// The layout of a b-plane map of `o` in `encounter_case` (its window does
// not matter here).
BPlaneLayout layout_of(const EncounterOrbit& o, EncounterCase encounter_case) {
    BPlaneLayout layout;
    layout.planet = o.planet;
    layout.a_au = o.a_au;
    layout.e = o.e;
    layout.inc_deg = o.inc_deg;
    layout.encounter_case = encounter_case;
    return layout;
}

TEST(BPlaneMap, PointsAreTheUserUnitReportBitForBit) {
    int compared = 0;
    for (const EncounterOrbit& o : encounter_orbits) {
        for (EncounterCase encounter_case : every_case) {
            const report::OrbitEncounter orbit = met_orbit(layout_of(o, encounter_case));
            ASSERT_EQ(orbit.velocity.check, BPlaneCheck::defined) << o.label;
            const double sigma = collision_radius_rp(orbit);
            for (double x : coordinates_in_collision_radii()) {
                for (double z : coordinates_in_collision_radii()) {
                    const double xi_rp = x * sigma, zeta_rp = z * sigma;
                    SCOPED_TRACE(std::string(o.label) + ", " + report::name_of(encounter_case) +
                                 ", xi = " + std::to_string(x) + " sigma, zeta = " + std::to_string(z) + " sigma");
                    const report::PostEncounterReport user =
                        report::post_encounter(o.planet, o.a_au, o.e, o.inc_deg, encounter_case, xi_rp, zeta_rp);
                    const report::PostEncounterReport once =
                        report::post_encounter(*orbit.encounter, orbit.velocity, xi_rp, zeta_rp);
                    ASSERT_EQ(once.outcome, user.outcome);
                    ASSERT_EQ(once.check, user.check);
                    ASSERT_EQ(once.encounter_case, user.encounter_case);
                    const double report::PostEncounterReport::*fields[] = {
                        &report::PostEncounterReport::a_au,      &report::PostEncounterReport::e,       &report::PostEncounterReport::inc_deg,
                        &report::PostEncounterReport::theta_deg, &report::PostEncounterReport::phi_deg, &report::PostEncounterReport::xi_rp,
                        &report::PostEncounterReport::zeta_rp};
                    for (const auto field : fields) {
                        ASSERT_TRUE(same_bits(once.*field, user.*field))
                            << "expected " << user.*field << ", got " << once.*field;
                    }
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 9 * 4 * 13 * 13);
}

// What a map shows at a point, from the user-unit report alone: undefined,
// then the collision disc, then unbound, then the quantity of a bound orbit.
struct Shown {
    BPlaneOutcome outcome;
    double value;
};

Shown expected_point(const EncounterOrbit& o, EncounterCase encounter_case, BPlaneQuantity quantity, double xi_rp,
                     double zeta_rp, double sigma_rp) {
    const report::PostEncounterReport after = report::post_encounter(o.planet, o.a_au, o.e, o.inc_deg, encounter_case, xi_rp, zeta_rp);
    if (after.outcome == PostEncounterOutcome::undefined) return {BPlaneOutcome::undefined, 0};
    if (xi_rp * xi_rp + zeta_rp * zeta_rp < sigma_rp * sigma_rp) return {BPlaneOutcome::collision, 0};
    if (after.outcome == PostEncounterOutcome::unbound) return {BPlaneOutcome::unbound, 0};
    const double a_p = planet_row(o.planet).a_au;
    switch (quantity) {
        case BPlaneQuantity::a_after: return {BPlaneOutcome::bound, after.a_au};
        case BPlaneQuantity::period_ratio: return {BPlaneOutcome::bound, std::pow(after.a_au / a_p, 1.5)};
        case BPlaneQuantity::e_after: return {BPlaneOutcome::bound, after.e};
        case BPlaneQuantity::i_after: return {BPlaneOutcome::bound, after.inc_deg};
        case BPlaneQuantity::theta_after: return {BPlaneOutcome::bound, after.theta_deg};
    }
    return {BPlaneOutcome::undefined, 0};
}

TEST(BPlaneMap, EachPointShowsItsOutcomeAndQuantity) {
    std::array<int, BPLANE_OUTCOMES.size()> seen{};
    for (const EncounterOrbit& o : encounter_orbits) {
        for (EncounterCase encounter_case : every_case) {
            const report::OrbitEncounter orbit = met_orbit(layout_of(o, encounter_case));
            const double sigma = collision_radius_rp(orbit);
            for (BPlaneQuantity quantity : {BPlaneQuantity::a_after, BPlaneQuantity::period_ratio, BPlaneQuantity::e_after,
                                            BPlaneQuantity::i_after, BPlaneQuantity::theta_after}) {
                for (double x : coordinates_in_collision_radii()) {
                    for (double z : coordinates_in_collision_radii()) {
                        const RasterCell point = evaluate_bplane_point(orbit, sigma, quantity, x * sigma, z * sigma);
                        const Shown expected = expected_point(o, encounter_case, quantity, x * sigma, z * sigma, sigma);
                        ASSERT_EQ(point.outcome, row_of_outcome(expected.outcome))
                            << o.label << ", " << bplane_quantity_info(quantity).option_name << " at " << x << ", " << z;
                        if (expected.outcome == BPlaneOutcome::bound) {
                            ASSERT_TRUE(same_bits(point.value, expected.value));
                        }
                        ++seen[static_cast<std::size_t>(point.outcome)];
                    }
                }
            }
        }
    }
    for (const OutcomeStyle& style : BPLANE_OUTCOMES) {
        EXPECT_GT(seen[static_cast<std::size_t>(style.outcome)], 0)
            << "no point is " << style.key << ": the test covers less than it claims";
    }
}

}  // namespace
}  // namespace zelk::map::test
