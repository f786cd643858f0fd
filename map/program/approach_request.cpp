#include "map/program/approach_request.h"

#include <cstdio>

#include "common/exit_status.h"
#include "common/options.h"
#include "common/planet_text.h"
#include "map/evaluation/approach_states.h"
#include "map/program/map_constants.h"

namespace zelk::map {

std::variant<ApproachMapRequest, std::string> approach_request(const TypedOptions& typed) {
    const std::pair<const char*, const std::string*> refused[] = {
        {"--inc", &typed.inc}, {"--a-range", &typed.a_range}, {"--e-range", &typed.e_range},
        {"--points-inc", &typed.points_inc}, {"--case", &typed.encounter_case}, {"--ai", &typed.ai},
        {"--i-range", &typed.i_range}, {"--points-e", &typed.points_e}};
    for (const auto& [option, text] : refused) {
        if (text->empty()) continue;
        return std::string(option) + ": " +
               expected_got("no option of the (a, e) maps or of an orbit's b-plane with --approach (the approach "
                            "gives the b-plane)",
                            *text);
    }
    if (typed.linear_a) return "--linear-a: " + expected_got("no option of the (a, e) maps with --approach", "--linear-a");
    if (!typed.quantity.empty() && !bplane_quantity_named(typed.quantity)) {
        return "--quantity: " + expected_got("one of " + bplane_quantity_names() + " with --approach", typed.quantity);
    }

    ApproachMapRequest request;
    ApproachLayout& layout = request.layout;
    layout.planet = *planet_from_text(typed.planet);
    layout.quantity = typed.quantity.empty() ? DEFAULT_BPLANE_QUANTITY : *bplane_quantity_named(typed.quantity);

    std::string problems;
    // Lines after the first get the program's name, as the first gets it when written.
    const auto note = [&problems](const std::string& line) {
        problems += (problems.empty() ? "" : "\nzelk-map: ") + line;
    };
    ApproachReading reading = read_approaches(typed.approach, layout.planet, note);
    if (reading.status == EXIT_TROUBLE || reading.approaches.empty()) {
        return problems.empty() ? typed.approach + ": no approach to draw" : problems;
    }
    // Rows skipped are reported; the approach may be another row.
    if (!problems.empty()) std::fprintf(stderr, "zelk-map: %s\n", problems.c_str());
    const ReadApproach* chosen = nullptr;
    if (typed.approach_row.empty()) {
        if (reading.approaches.size() > 1) {
            return "--approach-row: expected the name of one of the " + std::to_string(reading.approaches.size()) +
                   " approaches of " + typed.approach + " (the first is '" + reading.approaches.front().name +
                   "'), got none";
        }
        chosen = &reading.approaches.front();
    } else {
        for (const ReadApproach& approach : reading.approaches) {
            if (approach.name == typed.approach_row) {
                chosen = &approach;
                break;
            }
        }
        if (chosen == nullptr) {
            return "--approach-row: " + expected_got("the name of an approach of " + typed.approach, typed.approach_row);
        }
    }
    layout.name = chosen->name;
    layout.approach = chosen->approach;

    const double half_width =
        DEFAULT_BPLANE_HALF_WIDTH * approach_collision_radius_rp(layout.planet, layout.approach);
    const auto range = [half_width](const std::string& text) {
        return text.empty() ? std::pair{-half_width, half_width} : *number_pair_from_text(text);
    };
    const auto xi_range = range(typed.xi_range);
    const auto zeta_range = range(typed.zeta_range);
    const auto [xi_cells, zeta_cells] = typed.cells.empty() ? std::pair{DEFAULT_BPLANE_CELLS, DEFAULT_BPLANE_CELLS}
                                                            : *whole_pair_from_text(typed.cells);
    layout.xi_axis = {xi_range.first, xi_range.second, xi_cells, false};
    layout.zeta_axis = {zeta_range.first, zeta_range.second, zeta_cells, false};
    request.largest_resonance =
        typed.resonances.empty() ? DEFAULT_RESONANCES : *resonances_from_text(typed.resonances);
    request.points_paths = typed.points;
    return request;
}

}  // namespace zelk::map
