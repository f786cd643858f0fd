// The Valsecchi circles a b-plane map draws: the points from which one
// encounter sends the body onto an orbit of period k/h planetary periods,
// for a return to the planet after k of its revolutions (Valsecchi et al.
// 2003); and where their labels go. Nothing here needs PLplot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/evaluation/bplane_map.h"
#include "model/bplane/valsecchi_circle.h"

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

// drawn_disc_radius: the radius the collision disc is drawn with,
// planetary radii: its own, `collision_radius_rp`, or LEAST_DISC_SHARE of
// the window's larger side where that is more, so that the disc is seen on
// any window.
double drawn_disc_radius(double collision_radius_rp, const Axis& xi_axis, const Axis& zeta_axis);

// The collision disc of a b-plane map is drawn with a radius of at least
// this share of the window's larger side (about 7 pixels on the default
// picture): smaller, it is lost among the points and the circles' labels.
inline constexpr double LEAST_DISC_SHARE = 0.015;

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

// A label's box, planetary radii.
struct LabelBox {
    double left = 0, right = 0, bottom = 0, top = 0;
};

// Whether two boxes share more than an edge.
bool boxes_overlap(const LabelBox& first, const LabelBox& second);

// Whether a box reaches within the disc of radius radius_rp about the
// planet (its nearest point closer than the radius).
bool box_meets_disc(const LabelBox& box, double radius_rp);

// The room a label takes, planetary radii: half a character's width and
// half the box's height.
struct LabelSize {
    double half_width_per_character = 0;
    double half_height = 0;
};

// The box of the label of `circle` centred at `at`.
LabelBox label_box(const ResonanceCircle& circle, const BPlanePosition& at, const LabelSize& size);

// Between two labels at least this share of half a label's height, so
// that two boxes side by side ("2:1" and "3:2") are not read as one.
inline constexpr double LABEL_GAP_SHARE = 0.3;

struct LabelPlacement {
    // In the order of the circles; nothing: the label is left out.
    std::vector<std::optional<BPlanePosition>> positions;
    std::size_t left_out = 0;
};

// label_positions: where the label of each circle goes.
//
// Given: the circles, the window, the size of a label, the radius the
//   collision disc is drawn with and boxes to keep free (a note).
// Returns: the labels placed in order of k + h, then k (the lowest orders,
//   the returns soonest met, first): each at the first point of its circle
//   (on a line: at some xi), from the side away from the planet (its top
//   when D >= 0, its bottom when D < 0; the middle of a line) round in both
//   directions, at which its box lies wholly within the window and clear of
//   the labels placed before (with a gap of LABEL_GAP_SHARE of half a
//   label's height between them), of the boxes kept free and of the disc; a
//   label with no such point is left out, and counted.
LabelPlacement label_positions(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis, const Axis& zeta_axis,
                               const LabelSize& size, double disc_radius_rp, const std::vector<LabelBox>& kept_free);

}  // namespace zelk::map
