// zelk-map's command line, read with CLI11 into a MapRequest.
#pragma once

#include <optional>
#include <string>

#include "map/map_request.h"

namespace zelk::map {

struct CommandLine {
    std::optional<MapRequest> request;  // the map to make, when the line asks for one
    // Otherwise the program writes `to_stdout` (help, version) or the one line
    // `to_stderr` (what is wrong) and exits with `exit_status`.
    int exit_status = 0;
    std::string to_stdout;
    std::string to_stderr;
};

CommandLine read_command_line(int argc, const char* const* argv);

}  // namespace zelk::map
