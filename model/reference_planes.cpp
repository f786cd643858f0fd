#include "model/reference_planes.h"

#include <cmath>

#include "model/constants.h"

namespace zelk {

namespace {

struct Vector {
    double x, y, z;
};

double radians(double degrees) { return degrees * (PI / DEGREES_PER_HALF_TURN); }

// The unit normal of an orbit of inclination `inc_deg` and ascending node
// `node_deg`: the direction of its angular momentum.
Vector orbit_normal(double inc_deg, double node_deg) {
    const double inc = radians(inc_deg);
    const double node = radians(node_deg);
    return {std::sin(inc) * std::sin(node), -std::sin(inc) * std::cos(node), std::cos(inc)};
}

}  // namespace

double mutual_inclination_deg(std::int32_t planet, double inc_ecl_deg, double node_deg) {
    const OrbitalPlane& plane = planet_plane(planet);
    if (plane.inc_deg == 0.0) return inc_ecl_deg;  // the Earth: the ecliptic is its plane
    const Vector n = orbit_normal(inc_ecl_deg, node_deg);
    const Vector p = orbit_normal(plane.inc_deg, plane.node_deg);
    const Vector cross{n.y * p.z - n.z * p.y, n.z * p.x - n.x * p.z, n.x * p.y - n.y * p.x};
    const double sine = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
    const double cosine = n.x * p.x + n.y * p.y + n.z * p.z;
    return std::atan2(sine, cosine) * (DEGREES_PER_HALF_TURN / PI);
}

}  // namespace zelk
