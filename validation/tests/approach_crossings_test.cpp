// The Valsecchi circles of a real approach against the integration with the
// planet on its own eccentric orbit: the Apophis-like approach of
// notebooks/data (five days before the encounter), circles k:h up to 6:6
// within 10 Earth radii. The approach's circles pass within 0.2 Earth radii
// of where the integrated body leaves with the resonant period, much nearer
// than the circular theory's above the planet (the full table:
// validation/approach_crossings.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "validation/approach_crossings.h"

namespace {

const zelk::StateVector BODY{{-0.9578153016928517, -0.34091519230492107, -0.004595794348204736},
                             {0.007816337743919974, -0.014119725656550796, 0.000937466187288934}};
const zelk::StateVector EARTH{{-0.9455465639214418, -0.3302624459095449, 0.0},
                              {0.005392916143484581, -0.01630661916688301, 0.0}};

// How near the approach's circle must be to the integration, planetary
// radii (the largest measured difference is 0.15, at 3:4 ten radii below
// the planet).
constexpr double REAL_BOUND_RP = 0.2;

TEST(ApproachCrossings, TheApproachsCirclesFollowTheIntegration) {
    const auto crossings = zelk::validation::measure_crossings(3, BODY, EARTH, 6, 10.0);
    int measured = 0, above = 0;
    for (const auto& c : crossings) {
        const std::string label = std::to_string(c.k) + ":" + std::to_string(c.h) + (c.side > 0 ? " top" : " bottom");
        if (std::isnan(c.zeta_integrated_rp)) continue;  // within the collision radius
        ++measured;
        const double real = std::fabs(c.zeta_real_rp - c.zeta_integrated_rp);
        const double circular = std::fabs(c.zeta_circular_rp - c.zeta_integrated_rp);
        EXPECT_LT(real, REAL_BOUND_RP) << label;
        if (c.side > 0 && c.zeta_integrated_rp > 4.0) {
            ++above;
            EXPECT_LT(3.0 * real, circular) << label;
        }
    }
    EXPECT_GE(measured, 6);
    EXPECT_GE(above, 3);
}

}  // namespace
