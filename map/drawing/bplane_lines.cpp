#include "map/drawing/bplane_lines.h"

#include <plplot.h>

#include <cmath>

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

void draw_resonance_labels(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis, const Axis& zeta_axis,
                           double frame_width_mm, double frame_height_mm) {
    PLFLT default_height = 0, height = 0;  // mm
    plgchr(&default_height, &height);
    const double text_height = RESONANCE_LABEL_SCALE * height;  // mm
    // Half a character's width and half the box's height, planetary radii.
    const double xi_per_mm = (xi_axis.hi - xi_axis.lo) / frame_width_mm;
    const double zeta_per_mm = (zeta_axis.hi - zeta_axis.lo) / frame_height_mm;
    const double half_width = 0.5 * LABEL_CHARACTER_WIDTH * text_height * xi_per_mm;
    const double half_height = 0.5 * LABEL_BOX_HEIGHT * text_height * zeta_per_mm;
    const std::vector<BPlanePosition> places = label_positions(circles, xi_axis, zeta_axis, half_width, half_height);

    plschr(0.0, RESONANCE_LABEL_SCALE * height / default_height);
    plpsty(0);
    for (std::size_t k = 0; k < circles.size(); ++k) {
        const std::string text = resonance_label(circles[k]);
        const double hw = half_width * static_cast<double>(text.size());
        const BPlanePosition& at = places[k];
        PLFLT box_x[] = {at.xi_rp - hw, at.xi_rp + hw, at.xi_rp + hw, at.xi_rp - hw};
        PLFLT box_y[] = {at.zeta_rp - half_height, at.zeta_rp - half_height, at.zeta_rp + half_height,
                         at.zeta_rp + half_height};
        plcol0(SLOT_HALO);
        plfill(4, box_x, box_y);
        plcol0(SLOT_INK);
        plptex(at.xi_rp, at.zeta_rp, 1.0, 0.0, 0.5, text.c_str());
    }
    plschr(0.0, height / default_height);
}

}  // namespace zelk::map
