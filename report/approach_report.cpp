// The b-plane of a real approach in km, km/s, degrees and planetary radii.
#include "report/approach_report.h"

#include "model/constants.h"
#include "model/planets.h"

namespace zelk::report {

namespace {

double degrees(double radians) { return radians * DEGREES_PER_HALF_TURN / PI; }

// km/s per au/day.
constexpr double KMS_PER_AU_D = KM_PER_AU_IAU2012 / SECONDS_PER_DAY;

}  // namespace

double radii_per_au(std::int32_t planet) { return KM_PER_AU_IAU2012 / planet_row(planet).radius_km; }

ApproachReport report_approach(std::int32_t planet, const ApproachBPlane& ap) {
    ApproachReport out;
    out.check = ap.check;
    if (ap.check != ApproachCheck::defined && ap.check != ApproachCheck::along_planet_velocity) return out;
    const double to_radii = radii_per_au(planet);
    out.v_inf_kms = ap.v_inf_au_d * KMS_PER_AU_D;
    out.q_rp = ap.q_au * to_radii;
    out.e_hyperbola = ap.e_hyperbola;
    out.t_closest_d = ap.t_closest_d;
    out.b_rp = ap.b_au * to_radii;
    out.b_km = ap.b_au * KM_PER_AU_IAU2012;
    if (ap.check != ApproachCheck::defined) return out;
    out.u = ap.u;
    out.ux = ap.ux;
    out.uy = ap.uy;
    out.uz = ap.uz;
    out.theta_deg = degrees(ap.theta);
    out.phi_deg = degrees(ap.phi);
    out.xi_rp = ap.xi_au * to_radii;
    out.zeta_rp = ap.zeta_au * to_radii;
    out.xi_km = ap.xi_au * KM_PER_AU_IAU2012;
    out.zeta_km = ap.zeta_au * KM_PER_AU_IAU2012;
    out.planet_speed_kms = ap.planet_speed_au_d * KMS_PER_AU_D;
    out.planet_distance_au = ap.planet_distance_au;
    out.planet_a_au = ap.planet_a_au;
    return out;
}

ApproachReport approach_report(std::int32_t planet, const StateVector& body, const StateVector& planet_state) {
    return report_approach(planet, approach_bplane(planet, body, planet_state));
}

ApproachCircleReport approach_circle_report(std::int32_t planet, const ApproachBPlane& approach, std::int32_t k,
                                            std::int32_t h) {
    const ApproachCircle circle = approach_circle(planet, approach, k, h);
    ApproachCircleReport out;
    out.outcome = circle.outcome;
    if (circle.outcome == CircleOutcome::undefined) return out;
    const double to_radii = radii_per_au(planet);
    out.a0_au = circle.a0_au;
    out.centre_zeta_rp = circle.centre_zeta_au * to_radii;
    out.radius_rp = circle.radius_au * to_radii;
    return out;
}

}  // namespace zelk::report
