#include "map/program/build_request.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "common/decimal_text.h"
#include "common/name_table.h"
#include "common/options.h"
#include "common/planet_text.h"
#include "map/drawing/figure_style.h"
#include "map/evaluation/orbit_curves.h"
#include "map/evaluation/points_csv.h"
#include "map/program/map_constants.h"
#include "map/program/picture_size.h"
#include "model/opik/element_check.h"
#include "model/planets.h"
#include "report/names.h"

namespace zelk::map {

namespace {

// A combination that cannot be made: "--option: expected ..., got '...'".
struct RefusedCombination {
    std::string message;
};

// True when two paths name the same file, whether or not it exists yet.
bool same_file_name(const std::string& first, const std::string& second) {
    const auto resolved = [](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path));
    };
    return resolved(first) == resolved(second);
}

// The catalogs of --points and what goes with them, and the files they
// must not be confused with: no output may replace a catalog.
void read_points_options(const TypedOptions& typed, PointsRequest& points, MapRequest& request) {
    if (typed.points.size() > MARKER_STYLES.size()) {
        throw RefusedCombination{"--points: " + expected_got("at most " + std::to_string(MARKER_STYLES.size()) +
                                                                 " catalogs (one marker shape each)",
                                                             typed.points[MARKER_STYLES.size()])};
    }
    points.paths = typed.points;
    if (!typed.points_inc.empty()) points.band = *decimal_from_text(typed.points_inc);
    if (!typed.points_e.empty()) points.band = *decimal_from_text(typed.points_e);
    if (!typed.marker_size.empty()) points.look.radius_px = *decimal_from_text(typed.marker_size);
    if (!typed.marker_alpha.empty()) points.look.alpha = *decimal_from_text(typed.marker_alpha);
    points.look.by_value = typed.points_by_value;
    points.look.labels = typed.labels;
    const std::string& picture = request.picture.path;
    for (const std::string& catalog : typed.points) {
        if (same_file_name(catalog, picture)) {
            throw RefusedCombination{"--output: " + expected_got("a file other than the --points catalogs", picture)};
        }
        if (!request.data_path.empty() && same_file_name(catalog, request.data_path)) {
            throw RefusedCombination{"--data: " + expected_got("a file other than the --points catalogs",
                                                               request.data_path)};
        }
    }
    if (request.data_path.empty() || typed.points.empty()) return;
    request.points_data_path = points_data_path(request.data_path);
    bool clash = same_file_name(request.points_data_path, picture);
    for (const std::string& catalog : typed.points) clash = clash || same_file_name(request.points_data_path, catalog);
    if (clash) {
        throw RefusedCombination{"--data: " + expected_got("a name whose objects' file (" + request.points_data_path +
                                                               ") is neither the picture nor a --points catalog",
                                                           request.data_path)};
    }
}

// The b-plane is drawn at one scale along both axes: a window whose one
// side is more than MAX_WINDOW_SIDE_RATIO times the other leaves the map
// too thin to be seen. Refuses such a window, naming the range given that
// makes it so: the wider one when given, else the narrower.
void refuse_unequal_window(const TypedOptions& typed, const Axis& xi_axis, const Axis& zeta_axis) {
    const double xi_width = xi_axis.hi - xi_axis.lo;
    const double zeta_width = zeta_axis.hi - zeta_axis.lo;
    const bool taller = zeta_width > MAX_WINDOW_SIDE_RATIO * xi_width;
    if (!taller && !(xi_width > MAX_WINDOW_SIDE_RATIO * zeta_width)) return;
    const bool wide_given = !(taller ? typed.zeta_range : typed.xi_range).empty();
    const bool blame_zeta = taller == wide_given;
    char other_width[32];
    std::snprintf(other_width, sizeof other_width, "%.4g", blame_zeta ? xi_width : zeta_width);
    const std::string ratio = std::to_string(MAX_WINDOW_SIDE_RATIO);
    const std::string width = wide_given ? "at most " + ratio + " times" : "at least 1/" + ratio;
    const std::string other = blame_zeta ? "--xi-range" : "--zeta-range";
    throw RefusedCombination{std::string(blame_zeta ? "--zeta-range" : "--xi-range") + ": " +
                             expected_got("R1:R2 " + width + " as wide as " + other + ", " + other_width +
                                              " planetary radii (the b-plane is drawn at one scale)",
                                          blame_zeta ? typed.zeta_range : typed.xi_range)};
}

// The quantity of a map of orbits.
OrbitQuantity orbit_map_quantity(const TypedOptions& typed) {
    if (!typed.quantity.empty() && !orbit_quantity_named(typed.quantity)) {
        throw RefusedCombination{"--quantity: " + expected_got("one of " + orbit_quantity_names() +
                                                                   " (the others need --bplane)",
                                                               typed.quantity)};
    }
    return typed.quantity.empty() ? DEFAULT_QUANTITY : *orbit_quantity_named(typed.quantity);
}

// The (a, e) map: its layout.
AeMapRequest ae_request(const TypedOptions& typed) {
    AeMapRequest ae;
    AeLayout& layout = ae.layout;
    layout.planet = *planet_from_text(typed.planet);
    layout.inc_deg = typed.inc.empty() ? DEFAULT_INC_DEG : *decimal_from_text(typed.inc);
    layout.quantity = orbit_map_quantity(typed);

    const auto e_range = typed.e_range.empty() ? std::pair{E_CIRCLE, E_PARABOLA} : *number_pair_from_text(typed.e_range);
    std::pair<double, double> a_range;
    if (typed.a_range.empty()) {
        const SemimajorAxisRange fallback = default_a_range(planet_row(layout.planet).a_au, e_range.second);
        a_range = {fallback.lo_au, fallback.hi_au};
    } else {
        a_range = *number_pair_from_text(typed.a_range);
    }
    const auto [a_cells, e_cells] =
        typed.cells.empty() ? std::pair{DEFAULT_CELLS_A, DEFAULT_CELLS_E} : *whole_pair_from_text(typed.cells);
    layout.a_axis = {a_range.first, a_range.second, a_cells, !typed.linear_a};
    layout.e_axis = {e_range.first, e_range.second, e_cells, false};
    return ae;
}

// The (a, i) map: its layout. The options that fix the inclination or
// range over the eccentricity have no meaning here and are refused.
AiMapRequest ai_request(const TypedOptions& typed) {
    const std::pair<const char*, const std::string*> ae_options[] = {
        {"--inc", &typed.inc}, {"--e-range", &typed.e_range}, {"--points-inc", &typed.points_inc}};
    for (const auto& [option, text] : ae_options) {
        if (text->empty()) continue;
        throw RefusedCombination{std::string(option) + ": " +
                                 expected_got("no option of the (a, e) maps with --ai (its eccentricity is --ai's, "
                                              "its inclinations --i-range, its objects chosen by --points-e)",
                                              *text)};
    }
    AiMapRequest ai;
    AiLayout& layout = ai.layout;
    layout.planet = *planet_from_text(typed.planet);
    layout.e = *decimal_from_text(typed.ai);
    layout.quantity = orbit_map_quantity(typed);
    std::pair<double, double> a_range;
    if (typed.a_range.empty()) {
        // The orbits of this eccentricity that cross the planet's circle.
        const SemimajorAxisRange crossing = default_a_range(planet_row(layout.planet).a_au, layout.e);
        a_range = {crossing.lo_au, crossing.hi_au};
    } else {
        a_range = *number_pair_from_text(typed.a_range);
    }
    const auto i_range = typed.i_range.empty() ? std::pair{DEFAULT_I_RANGE_LO_DEG, DEFAULT_I_RANGE_HI_DEG}
                                               : *number_pair_from_text(typed.i_range);
    const auto [a_cells, i_cells] =
        typed.cells.empty() ? std::pair{DEFAULT_CELLS_A, DEFAULT_CELLS_E} : *whole_pair_from_text(typed.cells);
    layout.a_axis = {a_range.first, a_range.second, a_cells, !typed.linear_a};
    layout.i_axis = {i_range.first, i_range.second, i_cells, false};
    return ai;
}

// The b-plane map: its orbit, points and circles. The options of the
// (a, e) maps have no meaning here and are refused; so is an orbit that
// does not meet the planet.
BPlaneMapRequest bplane_request(const TypedOptions& typed) {
    const std::pair<const char*, const std::string*> ae_options[] = {
        {"--inc", &typed.inc}, {"--a-range", &typed.a_range}, {"--e-range", &typed.e_range}, {"--ai", &typed.ai}};
    for (const auto& [option, text] : ae_options) {
        if (text->empty()) continue;
        throw RefusedCombination{std::string(option) + ": " +
                                 expected_got("no option of the (a, e) maps with --bplane (its inclination is the "
                                              "third number of --bplane, its ranges --xi-range and --zeta-range)",
                                              *text)};
    }
    if (typed.linear_a) {
        throw RefusedCombination{"--linear-a: " + expected_got("no option of the (a, e) maps with --bplane",
                                                               "--linear-a")};
    }
    if (!typed.points.empty()) {
        throw RefusedCombination{"--points: " + expected_got("no catalog with --bplane (objects are drawn on the "
                                                             "(a, e) maps)",
                                                             typed.points.front())};
    }
    if (!typed.quantity.empty() && !bplane_quantity_named(typed.quantity)) {
        throw RefusedCombination{"--quantity: " + expected_got("one of " + bplane_quantity_names() + " with --bplane",
                                                               typed.quantity)};
    }

    BPlaneMapRequest bplane;
    BPlaneLayout& layout = bplane.layout;
    layout.planet = *planet_from_text(typed.planet);
    const std::array<double, 3> orbit = *orbit_from_text(typed.bplane);
    layout.a_au = orbit[0];
    layout.e = orbit[1];
    layout.inc_deg = orbit[2];
    layout.encounter_case = *report::encounter_case_named(typed.encounter_case);
    layout.quantity = typed.quantity.empty() ? DEFAULT_BPLANE_QUANTITY : *bplane_quantity_named(typed.quantity);

    const report::OrbitEncounter met = met_orbit(layout);
    if (met.velocity.check != BPlaneCheck::defined) {
        throw RefusedCombination{"--bplane: " + expected_got("an orbit that meets the planet", typed.bplane) + ": " +
                                 no_bplane_reason(met.velocity.check)};
    }
    // Without a range: DEFAULT_BPLANE_HALF_WIDTH collision radii each way.
    const double half_width = DEFAULT_BPLANE_HALF_WIDTH * collision_radius_rp(met);
    const auto range = [half_width](const std::string& text) {
        return text.empty() ? std::pair{-half_width, half_width} : *number_pair_from_text(text);
    };
    const auto xi_range = range(typed.xi_range);
    const auto zeta_range = range(typed.zeta_range);
    const auto [xi_cells, zeta_cells] = typed.cells.empty() ? std::pair{DEFAULT_BPLANE_CELLS, DEFAULT_BPLANE_CELLS}
                                                            : *whole_pair_from_text(typed.cells);
    layout.xi_axis = {xi_range.first, xi_range.second, xi_cells, false};
    layout.zeta_axis = {zeta_range.first, zeta_range.second, zeta_cells, false};
    refuse_unequal_window(typed, layout.xi_axis, layout.zeta_axis);
    bplane.largest_resonance = typed.resonances.empty() ? DEFAULT_RESONANCES : *resonances_from_text(typed.resonances);
    return bplane;
}

MapRequest request_from(const TypedOptions& typed) {
    MapRequest request;
    if (!typed.approach.empty()) {
        auto approach = approach_request(typed);
        if (auto* refused = std::get_if<std::string>(&approach)) throw RefusedCombination{*refused};
        request.map = std::get<ApproachMapRequest>(std::move(approach));
    } else if (!typed.bplane.empty()) {
        request.map = bplane_request(typed);
    } else {
        for (const auto& [option, text] : {std::pair{"--xi-range", &typed.xi_range},
                                           std::pair{"--zeta-range", &typed.zeta_range},
                                           std::pair{"--resonances", &typed.resonances}}) {
            if (text->empty()) continue;
            throw RefusedCombination{std::string(option) + " requires --bplane or --approach (see zelk-map --help)"};
        }
        if (!typed.ai.empty()) {
            request.map = ai_request(typed);
        } else {
            request.map = ae_request(typed);
        }
    }

    PictureRequest& picture = request.picture;
    picture.path = typed.output.empty() ? DEFAULT_OUTPUT : typed.output;
    picture.format = *format_of_path(picture.path);
    std::tie(picture.width_px, picture.height_px) = std::pair{DEFAULT_WIDTH_PX, DEFAULT_HEIGHT_PX};
    if (!typed.size.empty()) {
        const auto size = picture_size(typed.size, picture.format);
        if (const auto* refused = std::get_if<std::string>(&size)) throw RefusedCombination{"--size: " + *refused};
        const PictureSize& sides = std::get<PictureSize>(size);
        std::tie(picture.width_px, picture.height_px) = std::pair{sides.width, sides.height};
        // A figure for print has the text of print, whatever its size.
        if (sides.on_paper) picture.font_pt = PAPER_TEXT_PT;
    }
    if (!typed.font_size.empty()) {
        const auto points = font_size(typed.font_size, picture.format, picture.path);
        if (const auto* refused = std::get_if<std::string>(&points)) {
            throw RefusedCombination{"--font-size: " + *refused};
        }
        picture.font_pt = std::get<double>(points);
    }
    if (!typed.value_range.empty()) {
        const auto [lo, hi] = *number_pair_from_text(typed.value_range);
        picture.value_range = ValueRange{lo, hi};
    }

    request.data_path = typed.data;
    // The same file under two names (./map.png and map.png) counts too.
    if (!request.data_path.empty() && same_file_name(request.data_path, picture.path)) {
        throw RefusedCombination{"--data: " + expected_got("a file other than the picture", typed.data)};
    }
    request.show_timings = typed.timings;
    if (auto* ae = std::get_if<AeMapRequest>(&request.map)) read_points_options(typed, ae->points, request);
    if (auto* ai = std::get_if<AiMapRequest>(&request.map)) read_points_options(typed, ai->points, request);
    return request;
}

}  // namespace

std::variant<MapRequest, std::string> build_request(const TypedOptions& typed) {
    try {
        return request_from(typed);
    } catch (const RefusedCombination& refused) {
        return refused.message;
    }
}

}  // namespace zelk::map
