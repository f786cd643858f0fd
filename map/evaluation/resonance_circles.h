// The Valsecchi circles a b-plane map draws: the points from which one
// encounter sends the body onto an orbit of period k/h planetary periods,
// for a return to the planet after k of its revolutions (Valsecchi et al.
// 2003); and where their labels go. Nothing here needs PLplot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/evaluation/bplane_map.h"
#include "model/valsecchi_circle.h"

namespace zelk::map {

// The points of one resonance, planetary radii.
struct ResonanceCircle {
    std::int32_t k = 0;  // planetary periods ...
    std::int32_t h = 0;  // ... for this many of the body's
    CircleOutcome outcome = CircleOutcome::circle;  // circle or line
    double centre_zeta_rp = 0;  // circle: centre (0, D); line: zeta = D
    double radius_rp = 0;       // circle: R
};

// resonance_circles: the circles of the resonances k:h in lowest terms,
// 1 <= k, h <= largest, that meet the window of `layout`.
//
// Given: the layout (orbit, planet, xi and zeta ranges) of an orbit that
//   has a b-plane, the collision radius in planetary radii and the largest
//   k and h.
// Returns: in order of k, then h, each circle (or line, for the orbit's own
//   period) as valsecchi_circle (user units) gives it, when part of it lies
//   within the window (ends included) and outside the collision disc
//   (|D| + R >= the collision radius: every passage within the disc hits
//   the planet and returns no more); resonances with no circle (no
//   direction of U gives the period) are left out.
std::vector<ResonanceCircle> resonance_circles(const BPlaneLayout& layout, double collision_radius_rp,
                                               std::int32_t largest);

// Whether the circle of centre (0, centre_zeta_rp) and radius radius_rp
// passes through the window of the two axes (ends included).
bool circle_meets_window(double centre_zeta_rp, double radius_rp, const Axis& xi_axis, const Axis& zeta_axis);

// "k:h".
std::string resonance_label(const ResonanceCircle& circle);

// A point of the b-plane, planetary radii.
struct BPlanePosition {
    double xi_rp = 0;
    double zeta_rp = 0;
};

// label_positions: where the label of each circle goes, in order.
//
// Given: the circles, the window, and the half width and half height of a
//   label of n characters: half_width(n) and half_height, planetary radii.
// Returns: for each circle a point on it (on a line: at some xi) at which
//   the label's box lies wholly within the window and clear of the labels
//   placed before, the first such point from the circle's side away from
//   the planet (its top when D >= 0, its bottom when D < 0; the middle of a
//   line) round in both directions; when there is none clear
//   of the others, the first within the window; when the box fits nowhere,
//   the point of the circle nearest the window's centre, moved into it.
std::vector<BPlanePosition> label_positions(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis,
                                            const Axis& zeta_axis, double half_width_per_character,
                                            double half_height);

}  // namespace zelk::map
