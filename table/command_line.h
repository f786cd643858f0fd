// The command line of zelk-table, read with CLI11.
#pragma once

#include <optional>

#include "table/table_options.h"

namespace zelk::table {

// Reads the options into `options`. Returns the exit status when the run
// ends here: 0 after --help or --version (written to standard output), 2
// after a usage error (explained on standard error).
std::optional<int> read_command_line(int argc, char** argv, TableOptions& options);

}  // namespace zelk::table
