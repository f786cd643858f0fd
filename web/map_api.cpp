// The maps the page draws: zelk-map's own evaluation (map/evaluation/), the
// raster its --data files are written from, handed to the page. Each
// function answers in JSON (axes, outcome table, colour scale, what is
// drawn over the cells); the cells themselves stay in the module's memory,
// where the page reads them as they are: each cell's outcome (a byte, a row
// of the outcome table) at "outcomes_at" and its value (a double, the same
// bits the data file's shortest text stands for) at "values_at".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/shortest_number.h"
#include "map/drawing/figure_style.h"
#include "map/evaluation/ae_map.h"
#include "map/evaluation/bplane_map.h"
#include "map/evaluation/colour_scale.h"
#include "map/evaluation/orbit_curves.h"
#include "map/evaluation/resonance_circles.h"
#include "map/program/map_constants.h"
#include "model/opik/element_check.h"
#include "model/planets.h"
#include "report/names.h"

namespace zelk::web {

namespace {

using namespace zelk::map;

std::string answer;
std::vector<std::uint8_t> outcomes;
std::vector<double> values;

void add_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[SHORTEST_NUMBER_ROOM];
    out.append(text, write_shortest(value, text));
}

void add_text(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
}

void add_axis(std::string& out, const char* name, const Axis& axis, std::string_view column) {
    out += '"';
    out += name;
    out += "\":{\"lo\":";
    add_number(out, axis.lo);
    out += ",\"hi\":";
    add_number(out, axis.hi);
    out += ",\"cells\":" + std::to_string(axis.cells);
    out += ",\"log\":";
    out += axis.logarithmic ? "true" : "false";
    out += ",\"column\":";
    add_text(out, column);
    out += ",\"centres\":[";
    for (int k = 0; k < axis.cells; ++k) {
        if (k > 0) out += ',';
        add_number(out, axis.centre(k));
    }
    out += "]}";
}

// The raster's cells kept for the page, its axes, outcomes, colour scale
// (the picture's default: central_range of the values, as zelk-map draws
// it) and viridis' stops, up to the closing brace.
void add_raster(std::string& out, const Raster& raster) {
    outcomes.resize(raster.cells.size());
    values.resize(raster.cells.size());
    for (std::size_t k = 0; k < raster.cells.size(); ++k) {
        outcomes[k] = raster.cells[k].outcome;
        values[k] = raster.cells[k].value;
    }
    add_axis(out, "x", raster.x_axis, raster.columns.x);
    out += ',';
    add_axis(out, "y", raster.y_axis, raster.columns.y);
    out += ",\"value_column\":";
    add_text(out, raster.columns.value);
    out += ",\"outcomes\":[";
    for (std::size_t row = 0; row < raster.outcomes.size(); ++row) {
        const OutcomeStyle& style = raster.outcomes[row];
        if (row > 0) out += ',';
        out += "{\"key\":";
        add_text(out, style.key);
        out += ",\"colour\":[" + std::to_string(style.colour.r) + ',' + std::to_string(style.colour.g) + ',' +
               std::to_string(style.colour.b) + "]}";
    }
    const ColourScale scale = colour_scale(value_extent(raster), central_range(raster));
    out += "],\"scale\":{\"any\":";
    out += scale.any_value ? "true" : "false";
    out += ",\"lo\":";
    add_number(out, scale.lo);
    out += ",\"hi\":";
    add_number(out, scale.hi);
    out += "},\"viridis\":[";
    for (std::size_t k = 0; k < VIRIDIS_STOPS.size(); ++k) {
        if (k > 0) out += ',';
        out += '[' + std::to_string(VIRIDIS_STOPS[k].r) + ',' + std::to_string(VIRIDIS_STOPS[k].g) + ',' +
               std::to_string(VIRIDIS_STOPS[k].b) + ']';
    }
    out += "],\"outcomes_at\":" + std::to_string(reinterpret_cast<std::uintptr_t>(outcomes.data()));
    out += ",\"values_at\":" + std::to_string(reinterpret_cast<std::uintptr_t>(values.data()));
}

void add_curve(std::string& out, const char* name, const std::vector<CurvePoint>& points) {
    out += '"';
    out += name;
    out += "\":[";
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) out += ',';
        out += '[';
        add_number(out, points[k].a_au);
        out += ',';
        add_number(out, points[k].e);
        out += ']';
    }
    out += ']';
}

const char* refused(std::string text) {
    answer = "{\"error\":";
    add_text(answer, text);
    answer += '}';
    return answer.c_str();
}

}  // namespace

}  // namespace zelk::web

// zelk_ae_map: the (a, e) map of `planet` (1..8) at inclination inc_deg
// (degrees, to the planet's plane) of the quantity named `quantity`
// (zelk-map's --quantity), over zelk-map's default axes: e from 0 to 1, a
// over the orbits that cross the planet's circle, 600 x 450 cells.
// Returned: {"x", "y", "value_column", "outcomes", "scale", "viridis",
//   "outcomes_at", "values_at", "planet_a_au", "perihelion", "aphelion"}
//   (the curves q = a_p and Q = a_p as [a_au, e] points), or {"error"}.
extern "C" const char* zelk_ae_map(std::int32_t planet, double inc_deg, const char* quantity) {
    using namespace zelk;
    using namespace zelk::map;
    using namespace zelk::web;
    if (!is_planet_number(planet)) return refused("planet: expected a number from 1 to 8");
    if (!(inc_deg >= 0 && inc_deg <= 180)) return refused("i: expected an inclination from 0 to 180 degrees");
    const auto named = orbit_quantity_named(quantity);
    if (!named) return refused("quantity: expected one of " + orbit_quantity_names());
    AeLayout layout;
    layout.planet = planet;
    layout.inc_deg = inc_deg;
    layout.quantity = *named;
    const double planet_a_au = planet_row(planet).a_au;
    const SemimajorAxisRange a_range = default_a_range(planet_a_au, E_PARABOLA);
    layout.a_axis = {a_range.lo_au, a_range.hi_au, DEFAULT_CELLS_A, true};
    layout.e_axis = {E_CIRCLE, E_PARABOLA, DEFAULT_CELLS_E, false};
    const Raster raster = evaluate_ae_map(layout, 1);

    answer = "{";
    add_raster(answer, raster);
    answer += ",\"planet_a_au\":";
    add_number(answer, planet_a_au);
    answer += ',';
    add_curve(answer, "perihelion", perihelion_curve(planet_a_au, layout.a_axis, layout.e_axis));
    answer += ',';
    add_curve(answer, "aphelion", aphelion_curve(planet_a_au, layout.a_axis, layout.e_axis));
    answer += '}';
    return answer.c_str();
}

// zelk_bplane_map: the b-plane map of the orbit a (au), e, inc_deg (degrees
// to the planet's plane) met by `planet` in the case named `encounter_case`
// (zelk-map's --case), of the quantity named `quantity`, over zelk-map's
// default window (40 collision radii each way, 450 x 450 cells).
// Returned: the raster's fields as zelk_ae_map's, and "collision_radius_rp",
//   "disc_radius_rp" (the radius the disc is drawn with: at least a share of
//   the window) and "circles": [{"k", "h", "line", "centre_zeta_rp",
//   "radius_rp"}] for k, h up to 8; or {"error"}.
extern "C" const char* zelk_bplane_map(std::int32_t planet, double a, double e, double inc_deg,
                                       const char* encounter_case, const char* quantity) {
    using namespace zelk;
    using namespace zelk::map;
    using namespace zelk::web;
    if (!is_planet_number(planet)) return refused("planet: expected a number from 1 to 8");
    if (check_elements(a, e, inc_deg) != ElementCheck::accepted) {
        return refused("a, e, i: expected a in au above 0, 0 < e < 1 and 0 < i < 180 degrees (to the planet's plane)");
    }
    const auto met_case = report::encounter_case_named(encounter_case);
    if (!met_case) return refused("case: expected asc-post, asc-pre, desc-post or desc-pre");
    const auto named = bplane_quantity_named(quantity);
    if (!named) return refused("quantity: expected one of " + bplane_quantity_names());
    BPlaneLayout layout;
    layout.planet = planet;
    layout.a_au = a;
    layout.e = e;
    layout.inc_deg = inc_deg;
    layout.encounter_case = *met_case;
    layout.quantity = *named;
    const report::OrbitEncounter met = met_orbit(layout);
    if (met.velocity.check != BPlaneCheck::defined) {
        return refused("a, e, i: expected an orbit that meets the planet; " + std::string(no_bplane_reason(met.velocity.check)));
    }
    const double half_width = DEFAULT_BPLANE_HALF_WIDTH * collision_radius_rp(met);
    layout.xi_axis = {-half_width, half_width, DEFAULT_BPLANE_CELLS, false};
    layout.zeta_axis = {-half_width, half_width, DEFAULT_BPLANE_CELLS, false};
    const BPlaneMap map = evaluate_bplane_map(layout, 1);

    answer = "{";
    add_raster(answer, map.raster);
    answer += ",\"collision_radius_rp\":";
    add_number(answer, map.collision_radius_rp);
    answer += ",\"disc_radius_rp\":";
    add_number(answer, drawn_disc_radius(map.collision_radius_rp, layout.xi_axis, layout.zeta_axis));
    answer += ",\"circles\":[";
    bool first = true;
    for (const ResonanceCircle& circle : resonance_circles(layout, map.collision_radius_rp, DEFAULT_RESONANCES)) {
        if (!first) answer += ',';
        first = false;
        answer += "{\"k\":" + std::to_string(circle.k) + ",\"h\":" + std::to_string(circle.h) + ",\"line\":";
        answer += circle.outcome == CircleOutcome::line ? "true" : "false";
        answer += ",\"centre_zeta_rp\":";
        add_number(answer, circle.centre_zeta_rp);
        answer += ",\"radius_rp\":";
        add_number(answer, circle.radius_rp);
        answer += '}';
    }
    answer += "]}";
    return answer.c_str();
}
