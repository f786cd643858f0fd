// zelk-table: the encounter model of the zelk calculator over whole
// catalogs of orbits, one table row per orbit and planet.
#include "table/command_line.h"
#include "table/table_run.h"

int main(int argc, char** argv) {
    zelk::table::TableOptions options;
    if (const auto status = zelk::table::read_command_line(argc, argv, options)) return *status;
    return zelk::table::run_table(options);
}
