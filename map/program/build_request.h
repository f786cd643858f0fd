// What one run of zelk-map is asked to make, from the options as typed:
// the defaults filled in, and the combinations refused that the options'
// own validators cannot see (options of one kind of map given with the
// other, an orbit without a b-plane, an output that would replace an
// input). The model is asked here, after the command line is read.
#pragma once

#include <string>
#include <variant>

#include "map/program/command_line.h"
#include "map/program/map_request.h"

namespace zelk::map {

// build_request: the request of `typed`, whose values have passed their
// validators; or the refusal, one line "--option: expected ..., got '...'"
// (without the program's name), for the first combination that cannot be
// made.
std::variant<MapRequest, std::string> build_request(const TypedOptions& typed);

}  // namespace zelk::map
