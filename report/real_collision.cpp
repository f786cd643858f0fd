#include "report/real_collision.h"

#include "model/collision/intrinsic_collision.h"
#include "model/constants.h"
#include "model/planet_orbits.h"

namespace zelk::report {

namespace {

// The values of `collision`, without the focused time.
RealCollision from_kernel(const IntrinsicCollision& collision) {
    RealCollision real;
    if (collision.meeting != CollisionMeeting::meet) return real;
    real.can_meet = true;
    real.p_i_km2yr = collision.p_i_km2yr;
    real.v_imp_mean_kms = collision.u_mean_kms;
    real.tangent = collision.tangent;
    real.coplanar = collision.coplanar;
    real.comoving = collision.comoving;
    return real;
}

}  // namespace

RealCollision real_collision(std::int32_t planet, double a_au, double e, double inc_deg, bool from_ecliptic) {
    const PlanetOrbit& orbit = planet_orbit(planet);
    const CollisionOrbit target{orbit.a_au, orbit.e, from_ecliptic ? orbit.inc_deg : 0.0};
    const IntrinsicCollision collision =
        intrinsic_collision({a_au, e, inc_deg}, target, planet_radius_au(planet));
    RealCollision real = from_kernel(collision);
    if (real.can_meet) real.t_col_real_myr = planet_collision_time_myr(collision, planet);
    return real;
}

double regularisation_radius_au(double radius_km) { return radius_km / KM_PER_AU_IAU2012; }

RealCollision body_collision(const BodyTarget& target, double a_au, double e, double inc_deg) {
    return from_kernel(intrinsic_collision({a_au, e, inc_deg}, target.orbit, target.regularisation_radius_au));
}

}  // namespace zelk::report
