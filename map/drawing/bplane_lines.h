// Lines drawn over the points of a b-plane map: the collision disc's edge
// and the Valsecchi circles with their labels. Each line has a halo so that
// it stays visible on any colour.
#pragma once

#include <vector>

#include "map/evaluation/axis.h"
#include "map/evaluation/resonance_circles.h"

namespace zelk::map {

// The collision disc's edge, b = radius_rp, in the current PLplot window
// (xi, zeta); with `filled`, the disc inside it in the collision outcome's
// colour too (a disc drawn larger than its points).
void draw_collision_disc(double radius_rp, bool filled, double scale);

// Every circle (or line) of `circles` across the window of the axes,
// outside the collision disc as drawn (radius disc_radius_rp): a passage
// within it hits the planet and never returns.
void draw_resonance_circles(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis, double disc_radius_rp,
                            double scale);

// The size of a label (LabelSize) in the window of the two axes on a frame
// frame_width_mm x frame_height_mm, for a text height of text_height_mm:
// its box LABEL_CHARACTER_WIDTH text heights a character wide and
// LABEL_BOX_HEIGHT high.
LabelSize label_size(const Axis& xi_axis, const Axis& zeta_axis, double frame_width_mm, double frame_height_mm,
                     double text_height_mm);

// Each circle's label "k:h" on a light box at a place on it
// (label_positions), clear of the other labels and of the collision disc
// drawn with radius disc_radius_rp; labels with no such place are left
// out, and a note in the window's corner farthest from the planet says how
// many ("3 labels left out"). `frame_width_mm` and `frame_height_mm` are
// the frame's size on the page. Returns the number left out.
std::size_t draw_resonance_labels(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis,
                                  const Axis& zeta_axis, double frame_width_mm, double frame_height_mm,
                                  double disc_radius_rp);

}  // namespace zelk::map
