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
constexpr int LABEL_ANGLES = 360;
constexpr int LABEL_STEPS = 80;

bool inside(const LabelBox& box, const Axis& xi_axis, const Axis& zeta_axis) {
    return box.left >= xi_axis.lo && box.right <= xi_axis.hi && box.bottom >= zeta_axis.lo && box.top <= zeta_axis.hi;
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

}  // namespace

double drawn_disc_radius(double collision_radius_rp, const Axis& xi_axis, const Axis& zeta_axis) {
    const double larger_side = std::max(xi_axis.hi - xi_axis.lo, zeta_axis.hi - zeta_axis.lo);
    return std::max(collision_radius_rp, LEAST_DISC_SHARE * larger_side);
}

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

bool boxes_overlap(const LabelBox& first, const LabelBox& second) {
    return first.left < second.right && second.left < first.right && first.bottom < second.top &&
           second.bottom < first.top;
}

bool box_meets_disc(const LabelBox& box, double radius_rp) {
    const double dx = std::max({box.left, -box.right, 0.0});
    const double dz = std::max({box.bottom, -box.top, 0.0});
    return std::hypot(dx, dz) < radius_rp;
}

LabelBox label_box(const ResonanceCircle& circle, const BPlanePosition& at, const LabelSize& size) {
    const double half_width = size.half_width_per_character * static_cast<double>(resonance_label(circle).size());
    return {at.xi_rp - half_width, at.xi_rp + half_width, at.zeta_rp - size.half_height,
            at.zeta_rp + size.half_height};
}

LabelPlacement label_positions(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis, const Axis& zeta_axis,
                               const LabelSize& size, double disc_radius_rp, const std::vector<LabelBox>& kept_free) {
    std::vector<std::size_t> order(circles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&circles](std::size_t first, std::size_t second) {
        const ResonanceCircle& a = circles[first];
        const ResonanceCircle& b = circles[second];
        return a.k + a.h != b.k + b.h ? a.k + a.h < b.k + b.h : a.k < b.k;
    });
    LabelPlacement placement;
    placement.positions.resize(circles.size());
    std::vector<LabelBox> taken = kept_free;
    for (const std::size_t k : order) {
        for (const BPlanePosition& candidate : candidates(circles[k], xi_axis)) {
            const LabelBox box = label_box(circles[k], candidate, size);
            if (!inside(box, xi_axis, zeta_axis) || box_meets_disc(box, disc_radius_rp)) continue;
            const double gap = LABEL_GAP_SHARE * size.half_height;
            const LabelBox spaced{box.left - gap, box.right + gap, box.bottom - gap, box.top + gap};
            if (std::any_of(taken.begin(), taken.end(),
                            [&spaced](const LabelBox& other) { return boxes_overlap(spaced, other); })) {
                continue;
            }
            placement.positions[k] = candidate;
            taken.push_back(box);
            break;
        }
        if (!placement.positions[k]) ++placement.left_out;
    }
    return placement;
}

}  // namespace zelk::map
