// zelk-map: a colour map over semimajor axis and eccentricity of what close
// encounters with one planet do, each cell evaluated by the calculator's model.
#include <variant>

#include "map/command_line.h"
#include "map/make_map.h"

int main(int argc, char** argv) {
    const auto line = zelk::map::read_command_line(argc, argv);
    if (const int* status = std::get_if<int>(&line)) return *status;
    return zelk::map::make_map(std::get<zelk::map::MapRequest>(line));
}
