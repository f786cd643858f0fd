// One output row: an orbit of the catalog evaluated against one planet by
// the shared encounter model, with the values the calculator reports.
#pragma once

#include <cstdint>

#include "table/catalog_row.h"
#include "table/table_columns.h"

namespace zelk::table {

// Fills `cells` for `orbit` and `planet` (1..8). `has_name` says whether the catalog has a name column.
//
// outcome "rejected": the calculator's checks refused the elements; the
// message is the calculator's and no value is computed.
// outcome "impossible" or "method_fails": the calculator's message, and
// the geometry the model reached before it stopped: the Tisserand
// parameter, and when that is below 3 also u, ux2 and the two radii.
// outcome "ok": every value of the calculator's report. a_max_au is the
// text "inf" when one encounter can unbind the orbit; ejection is
// "cannot", "possible" or empty when the largest energy after one
// encounter is exactly 0; t_ejec_myr exists only for "possible".
//
// Text cells point into `orbit` or static storage.
void evaluate_orbit_row(const CatalogOrbit& orbit, bool has_name, std::int32_t planet, RowCells& cells);

}  // namespace zelk::table
