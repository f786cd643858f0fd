#include "map/drawing/bplane_lines.h"

#include <plplot.h>

#include <cmath>
#include <string>

#include "map/drawing/figure_style.h"
#include "map/drawing/lines.h"
#include "map/evaluation/bplane_outcomes.h"
#include "model/constants.h"

namespace zelk::map {

namespace {

// Points along a circle: enough to look round at any picture size.
constexpr int CIRCLE_POINTS = 720;

// A circle's polyline, closed: centre (0, centre_zeta), radius `radius`.
void circle_line(double centre_zeta, double radius, std::vector<double>& x, std::vector<double>& y) {
    x.clear();
    y.clear();
    for (int k = 0; k <= CIRCLE_POINTS; ++k) {
        const double angle = 2.0 * PI * k / CIRCLE_POINTS;
        x.push_back(radius * std::cos(angle));
        y.push_back(centre_zeta + radius * std::sin(angle));
    }
}

// Draws the parts of the polyline (x, y) that lie outside the disc of
// radius `radius_rp` about the planet.
void draw_outside_disc(const std::vector<double>& x, const std::vector<double>& y, double radius_rp, double scale) {
    std::vector<double> part_x, part_y;
    const auto finish_part = [&] {
        if (part_x.size() >= 2) draw_haloed(part_x, part_y, STYLE_RESONANCE, SLOT_INK, SLOT_HALO, scale);
        part_x.clear();
        part_y.clear();
    };
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (std::hypot(x[k], y[k]) < radius_rp) {
            finish_part();
            continue;
        }
        part_x.push_back(x[k]);
        part_y.push_back(y[k]);
    }
    finish_part();
}

}  // namespace

void draw_collision_disc(double radius_rp, bool filled, double scale) {
    std::vector<double> x, y;
    circle_line(0.0, radius_rp, x, y);
    if (filled) {
        plcol0(outcome_slot(row_of_outcome(BPlaneOutcome::collision)));
        plpsty(0);
        plfill(static_cast<PLINT>(x.size()), x.data(), y.data());
    }
    draw_haloed(x, y, STYLE_COLLISION_DISC, SLOT_INK, SLOT_HALO, scale);
}

void draw_resonance_circles(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis, double disc_radius_rp,
                            double scale) {
    std::vector<double> x, y;
    for (const ResonanceCircle& circle : circles) {
        if (circle.outcome == CircleOutcome::line) {
            x.clear();
            y.clear();
            for (int k = 0; k <= CIRCLE_POINTS; ++k) {
                x.push_back(xi_axis.lo + (xi_axis.hi - xi_axis.lo) * k / CIRCLE_POINTS);
                y.push_back(circle.centre_zeta_rp);
            }
        } else {
            circle_line(circle.centre_zeta_rp, circle.radius_rp, x, y);
        }
        draw_outside_disc(x, y, disc_radius_rp, scale);
    }
}

namespace {

// A text on a light box, centred at (x, y) in the window.
void draw_boxed_text(const std::string& text, const LabelBox& box, double x, double y) {
    PLFLT box_x[] = {box.left, box.right, box.right, box.left};
    PLFLT box_y[] = {box.bottom, box.bottom, box.top, box.top};
    plcol0(SLOT_HALO);
    plfill(4, box_x, box_y);
    plcol0(SLOT_INK);
    plptex(x, y, 1.0, 0.0, 0.5, text.c_str());
}

// "N labels left out".
std::string left_out_note(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " label left out" : " labels left out");
}

// The box of the note of `text` in the corner of the window farthest from
// the planet (0, 0), a box's height in from its edges.
LabelBox note_box(const std::string& text, const Axis& xi_axis, const Axis& zeta_axis, const LabelSize& size) {
    const double width = 2.0 * size.half_width_per_character * static_cast<double>(text.size());
    const double height = 2.0 * size.half_height;
    const bool right = std::fabs(xi_axis.hi) > std::fabs(xi_axis.lo);
    const bool top = std::fabs(zeta_axis.hi) > std::fabs(zeta_axis.lo);
    const double left = right ? xi_axis.hi - height - width : xi_axis.lo + height;
    const double bottom = top ? zeta_axis.hi - 2.0 * height : zeta_axis.lo + height;
    return {left, left + width, bottom, bottom + height};
}

}  // namespace

LabelSize label_size(const Axis& xi_axis, const Axis& zeta_axis, double frame_width_mm, double frame_height_mm,
                     double text_height_mm) {
    const double xi_per_mm = (xi_axis.hi - xi_axis.lo) / frame_width_mm;
    const double zeta_per_mm = (zeta_axis.hi - zeta_axis.lo) / frame_height_mm;
    return {0.5 * LABEL_CHARACTER_WIDTH * text_height_mm * xi_per_mm,
            0.5 * LABEL_BOX_HEIGHT * text_height_mm * zeta_per_mm};
}

std::size_t draw_resonance_labels(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis,
                                  const Axis& zeta_axis, double frame_width_mm, double frame_height_mm,
                                  double disc_radius_rp) {
    PLFLT default_height = 0, height = 0;  // mm
    plgchr(&default_height, &height);
    const LabelSize size = label_size(xi_axis, zeta_axis, frame_width_mm, frame_height_mm, RESONANCE_LABEL_SCALE * height);
    LabelPlacement placement = label_positions(circles, xi_axis, zeta_axis, size, disc_radius_rp, {});
    // Labels left out: the note that says so takes a corner first, and the
    // labels are placed again around it.
    std::string note;
    LabelBox note_at;
    for (int pass = 0; pass < 2 && placement.left_out > 0; ++pass) {
        note = left_out_note(placement.left_out);
        note_at = note_box(note, xi_axis, zeta_axis, size);
        placement = label_positions(circles, xi_axis, zeta_axis, size, disc_radius_rp, {note_at});
    }
    if (placement.left_out > 0) {
        note = left_out_note(placement.left_out);
        note_at = note_box(note, xi_axis, zeta_axis, size);
    }

    plschr(0.0, RESONANCE_LABEL_SCALE * height / default_height);
    plpsty(0);
    for (std::size_t k = 0; k < circles.size(); ++k) {
        if (!placement.positions[k]) continue;
        const BPlanePosition& at = *placement.positions[k];
        draw_boxed_text(resonance_label(circles[k]), label_box(circles[k], at, size), at.xi_rp, at.zeta_rp);
    }
    if (placement.left_out > 0) {
        draw_boxed_text(note, note_at, 0.5 * (note_at.left + note_at.right), 0.5 * (note_at.bottom + note_at.top));
    }
    plschr(0.0, height / default_height);
    return placement.left_out;
}

}  // namespace zelk::map
