#include "map/drawing/point_markers.h"

#include <plplot.h>

#include <cmath>

#include "map/drawing/figure_style.h"
#include "model/constants.h"

namespace zelk::map {

namespace {

// Vertices of each shape: a circle is a polygon of this many.
constexpr int CIRCLE_VERTICES = 16;

struct Outline {
    int vertices;     // a regular polygon of this many vertices
    double rotation;  // the first vertex's angle from the x axis, radians
};

Outline outline_of(MarkerShape shape) {
    switch (shape) {
        case MarkerShape::circle: return {CIRCLE_VERTICES, 0.0};
        case MarkerShape::square: return {4, PI / 4.0};
        case MarkerShape::triangle: return {3, PI / 2.0};
        case MarkerShape::diamond: return {4, 0.0};
    }
    return {CIRCLE_VERTICES, 0.0};
}

// The vertices' distance from the centre (pixels) of a polygon of `n`
// vertices with the area of a circle of radius `radius`, so that every shape
// looks as large; and of the polygon around it whose edges lie `edge` pixels
// farther out.
double circumradius(int n, double radius) { return radius * std::sqrt(2.0 * PI / (n * std::sin(2.0 * PI / n))); }
double edge_circumradius(int n, double radius, double edge) {
    return circumradius(n, radius) + edge / std::cos(PI / n);
}

// The world lengths of one pixel across and up in the current window.
struct PixelSize {
    double x = 0, y = 0;
};

PixelSize pixel_size(int width_px, int height_px) {
    PLFLT x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    plgvpw(&x_min, &x_max, &y_min, &y_max);
    PLFLT left = 0, right = 0, bottom = 0, top = 0;  // normalised device coordinates
    plgvpd(&left, &right, &bottom, &top);
    return {(x_max - x_min) / ((right - left) * width_px), (y_max - y_min) / ((top - bottom) * height_px)};
}

// Fills the polygon `outline` of vertex distance `reach` (pixels) about
// each object.
void fill_markers(const std::vector<CatalogObject>& objects, const PointsPlane& plane, const Outline& outline,
                  double reach, const PixelSize& pixel) {
    std::vector<PLFLT> x(static_cast<std::size_t>(outline.vertices)), y(x.size());
    std::vector<PLFLT> dx(x.size()), dy(x.size());
    for (int k = 0; k < outline.vertices; ++k) {
        const double angle = outline.rotation + 2.0 * PI * k / outline.vertices;
        dx[static_cast<std::size_t>(k)] = reach * std::cos(angle) * pixel.x;
        dy[static_cast<std::size_t>(k)] = reach * std::sin(angle) * pixel.y;
    }
    for (const CatalogObject& object : objects) {
        const double centre_x = plane.a_axis.drawn(object.a_au);
        const double centre_y = plane.y_of(object.e, object.inc_deg);
        for (std::size_t k = 0; k < x.size(); ++k) {
            x[k] = centre_x + dx[k];
            y[k] = centre_y + dy[k];
        }
        plfill(static_cast<PLINT>(x.size()), x.data(), y.data());
    }
}

}  // namespace

void draw_point_markers(const std::vector<PointsSelection>& selections, const PointsPlane& plane, int width_px,
                        int height_px, double scale) {
    const PixelSize pixel = pixel_size(width_px, height_px);
    const double radius = MARKER_RADIUS_PX * scale;
    const double edge = MARKER_EDGE_PX * scale;
    plpsty(0);  // solid fill
    plwidth(0.0);  // the fills only, without an outline that would widen them
    for (std::size_t k = 0; k < selections.size() && k < MARKER_STYLES.size(); ++k) {
        const Outline outline = outline_of(MARKER_STYLES[k].shape);
        plcol0(SLOT_HALO);
        fill_markers(selections[k].drawn, plane, outline, edge_circumradius(outline.vertices, radius, edge), pixel);
        plcol0(SLOT_INK);
        fill_markers(selections[k].drawn, plane, outline, circumradius(outline.vertices, radius), pixel);
    }
}

}  // namespace zelk::map
