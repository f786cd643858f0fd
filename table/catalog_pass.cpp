#include "table/catalog_pass.h"

#include <algorithm>

#include "catalog/catalog_end.h"
#include "common/end_signals.h"
#include "common/worker_threads.h"
#include "table/row_cells.h"

namespace zelk::table {

bool CatalogPass::before_read() {
    // Rows reach the output before the reader waits for more input.
    if (!write_batch() || !output_.flush()) output_failed_ = true;
    return !output_failed_ && !end_requested();
}

bool CatalogPass::write_batch() {
    if (!batch_ || end_requested()) return true;
    return batch_->write(output_, cells_);
}

void CatalogPass::finish() {
    if (batch_ && end_requested()) batch_->drop();
    if (!write_batch()) output_failed_ = true;
}

bool CatalogPass::columns(const catalog::CatalogColumns& columns, std::string& problem) {
    if (output_.begun() && output_.kind() != RowKind::orbit) {
        problem = "a catalog of orbits after a file of states; zelk-table writes one kind of row a run: read the "
                  "orbits in a run of their own";
        return false;
    }
    if (!output_.begin(RowKind::orbit)) {
        output_failed_ = true;
        problem = "the output cannot be written";
        return false;
    }
    columns_ = columns;
    switch (options_.plane) {
        case PlaneChoice::automatic: from_ecliptic_ = columns.node; break;
        case PlaneChoice::planet: from_ecliptic_ = false; break;
        case PlaneChoice::ecliptic:
            if (!columns.node) {
                problem = "--plane ecliptic needs the node of every orbit, and the catalog has no column \"om\", "
                          "\"node\" or \"Omega\"; give one, or --plane planet if i is already to each planet's plane";
                return false;
            }
            from_ecliptic_ = true;
            break;
    }
    const std::size_t threads = options_.threads != 0 ? options_.threads : processors_available();
    if (from_ecliptic_ && columns.argument_of_perihelion && threads > 1) batch_.emplace(threads);
    return true;
}

template <typename Each>
bool CatalogPass::for_each_planet(const catalog::CatalogRecord& record, Each each) {
    if (options_.planets.empty()) return each(record.planet);
    for (const std::int32_t planet : options_.planets) {
        if (!each(planet)) return false;
    }
    return true;
}

bool CatalogPass::row(const catalog::CatalogRecord& record) {
    progress_.row_done();
    const std::string problem = catalog::row_problem(record, from_ecliptic_);
    if (!problem.empty()) {
        // The rows before it first, in order.
        if (!write_batch()) {
            output_failed_ = true;
            return false;
        }
        diagnostics_.row_problem(file_, record.line, problem);
        rows_skipped_ = true;
        if (options_.keep_unreadable && !write_unreadable(record, problem)) {
            output_failed_ = true;
            return false;
        }
        stopped_strictly_ = options_.strict;
        return !options_.strict;
    }
    ++orbits_read_;
    if (options_.target && reaches_target(record.elements)) ++orbits_reaching_target_;
    if (!write_rows(record)) {
        output_failed_ = true;
        return false;
    }
    return !end_requested();
}

bool CatalogPass::reaches_target(const OrbitElements& elements) const {
    const CollisionOrbit& target = *options_.target;
    const double q = elements.a_au * (1.0 - elements.e);
    const double big_q = elements.a_au * (1.0 + elements.e);
    return std::max(q, target.a_au * (1.0 - target.e)) <= std::min(big_q, target.a_au * (1.0 + target.e));
}

bool CatalogPass::write_rows(const catalog::CatalogRecord& record) {
    return for_each_planet(record, [&](std::int32_t planet) {
        const report::OrbitInput orbit{.name = record.name,
                                       .has_name = columns_.name,
                                       .planet = planet,
                                       .elements = record.elements,
                                       .from_ecliptic = from_ecliptic_,
                                       .with_collision = options_.collision,
                                       .epoch_centuries = options_.epoch_centuries,
                                       .collision_target = body_target_ ? &*body_target_ : nullptr};
        if (batch_) {
            batch_->add(orbit);
            return !batch_->full() || batch_->write(output_, cells_);
        }
        put_row(report::evaluate_row(orbit), cells_);
        return output_.row(cells_);
    });
}

bool CatalogPass::write_unreadable(const catalog::CatalogRecord& record, std::string_view problem) {
    return for_each_planet(record, [&](std::int32_t planet) {
        unreadable_row(record.name, columns_.name, planet, problem, cells_);
        return output_.row(cells_);
    });
}

}  // namespace zelk::table
