// A population instead of rows (--pairs, --target-catalog): the orbits of
// the inputs (and of the target catalog) read whole, every pair's
// collisions summed (pair_population.h), and the summary's text
// (pairs_summary.h).
#pragma once

#include <optional>
#include <string>

#include "table/diagnostics.h"
#include "table/progress_line.h"
#include "table/table_options.h"

namespace zelk::table {

// population_summary: reads the catalogs and sums their pairs.
//
// Returned: the summary's text, or nothing when there is none to write (a
//   catalog could not be read, too few orbits, or the run was asked to
//   end), the messages said; `status` raised to the exit status the run
//   calls for (common/exit_status.h).
std::optional<std::string> population_summary(const TableOptions& options, Diagnostics& diagnostics,
                                              ProgressLine& progress, int& status);

}  // namespace zelk::table
