#include "map/evaluation/bplane_quantities.h"

#include <array>
#include <cmath>

#include "common/name_table.h"
#include "model/constants.h"
#include "model/planets.h"

namespace zelk::map {

namespace {

using Q = BPlaneQuantity;
using R = report::PostEncounterReport;

// PLplot text: #u and #d raise and lower.
constexpr std::array<BPlaneQuantityInfo, 5> quantity_table{{
    {Q::a_after, "a_after", "a_after_au", "semimajor axis after the encounter a' (au)", &R::a_au, false},
    {Q::period_ratio, "period_ratio", "period_ratio", "period after the encounter P'/P#dp#u", &R::a_au, true},
    {Q::e_after, "e_after", "e_after", "eccentricity after the encounter e'", &R::e, false},
    {Q::i_after, "i_after", "i_after_deg", "inclination after the encounter i' (degrees)", &R::inc_deg, false},
    {Q::theta_after, "theta_after", "theta_after_deg", "angle θ' of U' to the planet's velocity (degrees)",
     &R::theta_deg, false},
}};

RasterCell outcome(BPlaneOutcome outcome) { return {row_of_outcome(outcome), 0}; }

}  // namespace

const BPlaneQuantityInfo& bplane_quantity_info(BPlaneQuantity quantity) {
    return row_of(quantity_table, &BPlaneQuantityInfo::quantity, quantity);
}

std::optional<BPlaneQuantity> bplane_quantity_named(std::string_view name) {
    return value_named(quantity_table, &BPlaneQuantityInfo::quantity, &BPlaneQuantityInfo::option_name, name);
}

std::string bplane_quantity_names() { return names_of(quantity_table, &BPlaneQuantityInfo::option_name); }

RasterCell evaluate_bplane_point(const report::OrbitEncounter& orbit, double collision_radius_rp,
                                 BPlaneQuantity quantity, double xi_rp, double zeta_rp) {
    const report::PostEncounterReport after =
        report::post_encounter(*orbit.encounter, orbit.velocity, xi_rp, zeta_rp);
    if (after.outcome == PostEncounterOutcome::undefined) return outcome(BPlaneOutcome::undefined);
    // A passage closer than the collision radius hits the planet.
    const double sigma = collision_radius_rp;
    if (xi_rp * xi_rp + zeta_rp * zeta_rp < sigma * sigma) return outcome(BPlaneOutcome::collision);
    if (after.outcome == PostEncounterOutcome::unbound) return outcome(BPlaneOutcome::unbound);
    const BPlaneQuantityInfo& info = bplane_quantity_info(quantity);
    const double value = after.*info.reported;
    if (!info.as_period_ratio) return {row_of_outcome(BPlaneOutcome::bound), value};
    return {row_of_outcome(BPlaneOutcome::bound),
            std::pow(value / planet_row(orbit.encounter->planet).a_au, PERIOD_EXPONENT)};
}

}  // namespace zelk::map
