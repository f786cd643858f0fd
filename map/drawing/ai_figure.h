// What an (a, i) map shows beside its cells: its title and axis labels, the
// legend, and over the cells the Tisserand = 3 contour, the semimajor axes
// at which the body's perihelion or aphelion lies at the planet's distance
// (lines of constant a at the map's eccentricity), the planet's semimajor
// axis, and the known objects of --points.
#pragma once

#include <string>
#include <vector>

#include "map/drawing/drawn_overlays.h"
#include "map/drawing/figure.h"
#include "map/drawing/point_markers.h"
#include "map/evaluation/ai_map.h"
#include "map/evaluation/points_selection.h"

namespace zelk::map {

// ai_figure: the figure of the map of `layout`, evaluated as `raster`, with
// the drawn objects of `selections` placed by `plane` as markers on a
// picture of the size `request` asks for. The figure refers to its
// arguments, which must outlive its drawing.
Figure ai_figure(const AiLayout& layout, const Raster& raster, const std::vector<PointsSelection>& selections,
                 const PointsPlane& plane, const PointsLook& look, const PictureRequest& request);

// The title: planet, eccentricity and quantity, e.g.
// "Jupiter, e = 0.3: Tisserand parameter".
std::string ai_title(const AiLayout& layout);

// ai_drawn_overlays: the lines the map of `layout`, evaluated as `raster`,
// draws: q = a_p at a = a_p/(1 - e) and Q = a_p at a = a_p/(1 + e) (each a
// line of constant a, since e is fixed) and a = a_p when strictly inside
// the a range, and the T = 3 contour where the cells pass 3.
DrawnOverlays ai_drawn_overlays(const AiLayout& layout, const Raster& raster);

}  // namespace zelk::map
