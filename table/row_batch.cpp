#include "table/row_batch.h"

#include <algorithm>

#include "common/worker_threads.h"
#include "table/table_constants.h"

namespace zelk::table {

void RowBatch::add(const report::OrbitInput& orbit) {
    if (count_ == orbits_.size()) {
        orbits_.emplace_back();
        names_.emplace_back();
    }
    orbits_[count_] = orbit;
    names_[count_].assign(orbit.name);
    ++count_;
}

bool RowBatch::full() const { return count_ >= BATCH_ROWS; }

bool RowBatch::write(RowOutput& output, RowCells& cells) {
    const std::size_t count = count_;
    count_ = 0;
    if (count == 0) return true;
    for (std::size_t k = 0; k < count; ++k) orbits_[k].name = names_[k];
    if (rows_.size() < count) rows_.resize(count);
    const std::size_t parts = std::min(threads_, std::max<std::size_t>(1, count / MIN_ROWS_PER_THREAD));
    run_parts(parts, [&](std::size_t part) {
        const PartRange range = part_range(count, parts, part);
        for (std::size_t k = range.first; k < range.last; ++k) rows_[k] = report::evaluate_row(orbits_[k]);
    });
    for (std::size_t k = 0; k < count; ++k) {
        put_row(rows_[k], cells);
        if (!output.row(cells)) return false;
    }
    return true;
}

}  // namespace zelk::table
