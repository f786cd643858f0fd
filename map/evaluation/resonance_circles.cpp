#include "map/evaluation/resonance_circles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/constants.h"
#include "report/bplane_report.h"

namespace zelk::map {

namespace {

// Candidate places of a label on a circle: this many angles a turn, tried
// from the top outward both ways; on a line, this many steps across the
// window, from its middle outward.
constexpr int LABEL_ANGLES = 72;
constexpr int LABEL_STEPS = 40;

struct Box {
    double left, right, bottom, top;
};

bool inside(const Box& box, const Axis& xi_axis, const Axis& zeta_axis) {
    return box.left >= xi_axis.lo && box.right <= xi_axis.hi && box.bottom >= zeta_axis.lo && box.top <= zeta_axis.hi;
}

bool overlap(const Box& first, const Box& second) {
    return first.left < second.right && second.left < first.right && first.bottom < second.top &&
           second.bottom < first.top;
}

// The candidate points of a circle's label, in the order they are tried.
std::vector<BPlanePosition> candidates(const ResonanceCircle& circle, const Axis& xi_axis) {
    std::vector<BPlanePosition> points;
    if (circle.outcome == CircleOutcome::line) {
        const double middle = 0.5 * (xi_axis.lo + xi_axis.hi);
        const double step = (xi_axis.hi - xi_axis.lo) / LABEL_STEPS;
        for (int m = 0; m <= LABEL_STEPS / 2; ++m) {
            points.push_back({middle + m * step, circle.centre_zeta_rp});
            if (m > 0) points.push_back({middle - m * step, circle.centre_zeta_rp});
        }
        return points;
    }
    // Every circle passes near the planet: its labels start from the side
    // away from it, where the circles part.
    const double away = circle.centre_zeta_rp < 0.0 ? -PI / 2.0 : PI / 2.0;
    for (int m = 0; m <= LABEL_ANGLES / 2; ++m) {
        for (const int sign : {1, -1}) {
            if (sign < 0 && (m == 0 || m == LABEL_ANGLES / 2)) continue;
            const double angle = away + sign * 2.0 * PI * m / LABEL_ANGLES;
            points.push_back({circle.radius_rp * std::cos(angle), circle.centre_zeta_rp + circle.radius_rp * std::sin(angle)});
        }
    }
    return points;
}

// The point of the circle nearest the window's centre, moved so that a box
// of the half sizes given lies within the window.
BPlanePosition fallback(const ResonanceCircle& circle, const Axis& xi_axis, const Axis& zeta_axis,
                        double half_width, double half_height) {
    const double centre_xi = 0.5 * (xi_axis.lo + xi_axis.hi);
    const double centre_zeta = 0.5 * (zeta_axis.lo + zeta_axis.hi);
    BPlanePosition point{centre_xi, circle.centre_zeta_rp};
    if (circle.outcome == CircleOutcome::circle) {
        const double dx = centre_xi, dz = centre_zeta - circle.centre_zeta_rp;
        const double distance = std::hypot(dx, dz);
        point = distance > 0.0 ? BPlanePosition{circle.radius_rp * dx / distance,
                                                circle.centre_zeta_rp + circle.radius_rp * dz / distance}
                               : BPlanePosition{0.0, circle.centre_zeta_rp + circle.radius_rp};
    }
    const auto clamp_into = [](double value, double lo, double hi, double half) {
        return lo + half <= hi - half ? std::clamp(value, lo + half, hi - half) : 0.5 * (lo + hi);
    };
    return {clamp_into(point.xi_rp, xi_axis.lo, xi_axis.hi, half_width),
            clamp_into(point.zeta_rp, zeta_axis.lo, zeta_axis.hi, half_height)};
}

}  // namespace

bool circle_meets_window(double centre_zeta_rp, double radius_rp, const Axis& xi_axis, const Axis& zeta_axis) {
    // The window's nearest point lies within the radius, its farthest corner beyond it.
    const double dx = std::max({xi_axis.lo, 0.0 - xi_axis.hi, 0.0});
    const double dz = std::max({zeta_axis.lo - centre_zeta_rp, centre_zeta_rp - zeta_axis.hi, 0.0});
    const double far_x = std::max(std::fabs(xi_axis.lo), std::fabs(xi_axis.hi));
    const double far_z = std::max(std::fabs(zeta_axis.lo - centre_zeta_rp), std::fabs(zeta_axis.hi - centre_zeta_rp));
    return std::hypot(dx, dz) <= radius_rp && radius_rp <= std::hypot(far_x, far_z);
}

std::vector<ResonanceCircle> resonance_circles(const BPlaneLayout& layout, double collision_radius_rp,
                                               std::int32_t largest) {
    std::vector<ResonanceCircle> circles;
    // The orbit's geometry and encounter velocity once, for every resonance.
    const report::OrbitEncounter orbit = met_orbit(layout);
    for (std::int32_t k = 1; k <= largest; ++k) {
        for (std::int32_t h = 1; h <= largest; ++h) {
            if (std::gcd(k, h) != 1) continue;  // k:h and 2k:2h are one resonance
            const report::CircleReport report = report::valsecchi_circle(*orbit.encounter, orbit.velocity, k, h);
            const bool meets =
                (report.outcome == CircleOutcome::circle &&
                 std::fabs(report.centre_zeta_rp) + report.radius_rp >= collision_radius_rp &&
                 circle_meets_window(report.centre_zeta_rp, report.radius_rp, layout.xi_axis, layout.zeta_axis)) ||
                (report.outcome == CircleOutcome::line && report.centre_zeta_rp >= layout.zeta_axis.lo &&
                 report.centre_zeta_rp <= layout.zeta_axis.hi);
            if (meets) circles.push_back({k, h, report.outcome, report.centre_zeta_rp, report.radius_rp});
        }
    }
    return circles;
}

std::string resonance_label(const ResonanceCircle& circle) {
    return std::to_string(circle.k) + ":" + std::to_string(circle.h);
}

std::vector<BPlanePosition> label_positions(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis,
                                            const Axis& zeta_axis, double half_width_per_character,
                                            double half_height) {
    std::vector<BPlanePosition> positions;
    std::vector<Box> placed;
    for (const ResonanceCircle& circle : circles) {
        const double half_width = half_width_per_character * static_cast<double>(resonance_label(circle).size());
        const auto box_at = [half_width, half_height](const BPlanePosition& p) {
            return Box{p.xi_rp - half_width, p.xi_rp + half_width, p.zeta_rp - half_height, p.zeta_rp + half_height};
        };
        std::optional<BPlanePosition> first_inside, clear;
        for (const BPlanePosition& candidate : candidates(circle, xi_axis)) {
            const Box box = box_at(candidate);
            if (!inside(box, xi_axis, zeta_axis)) continue;
            if (!first_inside) first_inside = candidate;
            if (std::none_of(placed.begin(), placed.end(), [&box](const Box& other) { return overlap(box, other); })) {
                clear = candidate;
                break;
            }
        }
        const BPlanePosition chosen =
            clear ? *clear : first_inside ? *first_inside : fallback(circle, xi_axis, zeta_axis, half_width, half_height);
        positions.push_back(chosen);
        placed.push_back(box_at(chosen));
    }
    return positions;
}

}  // namespace zelk::map
