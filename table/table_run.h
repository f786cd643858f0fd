// A whole zelk-table run over the inputs of the command line.
#pragma once

#include "table/table_options.h"

namespace zelk::table {

// Reads every input in order and writes one row per orbit and planet.
// Returns the exit status: EXIT_DONE, EXIT_ROWS_SKIPPED when rows could
// not be read, EXIT_TROUBLE when an input or the output could not be opened,
// read or written. When SIGINT, SIGTERM or SIGHUP arrives, the rows already
// formatted are written and the process ends by that signal.
int run_table(const TableOptions& options);

}  // namespace zelk::table
