// The b-plane map of a real approach as plain data (--approach), and its
// building from the command line: the approach read from its file of
// states, the window, the circles and the --points files of approaches.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "map/evaluation/approach_map.h"
#include "map/program/command_line.h"

namespace zelk::map {

struct ApproachMapRequest {
    ApproachLayout layout;
    int largest_resonance = 0;              // the circles k:h with k, h up to this
    std::vector<std::string> points_paths;  // files of states whose approaches are marked (--points)
};

// approach_request: the request of --approach, or the refusal's message
// ("--option: expected ..., got '...'", or the file's own problem). The
// approach is read here: the window's default (DEFAULT_BPLANE_HALF_WIDTH
// collision radii each way) depends on it.
std::variant<ApproachMapRequest, std::string> approach_request(const TypedOptions& typed);

}  // namespace zelk::map
