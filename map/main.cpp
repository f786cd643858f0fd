// zelk-map: a colour map over semimajor axis and eccentricity of what close
// encounters with one planet do, each cell evaluated by the calculator's model.
#include <cstdio>

#include "map/command_line.h"
#include "map/make_map.h"

int main(int argc, char** argv) {
    const zelk::map::CommandLine line = zelk::map::read_command_line(argc, argv);
    if (!line.request) {
        std::fputs(line.to_stdout.c_str(), stdout);
        std::fputs(line.to_stderr.c_str(), stderr);
        return line.exit_status;
    }
    return zelk::map::make_map(*line.request);
}
