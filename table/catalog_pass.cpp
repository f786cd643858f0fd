#include "table/catalog_pass.h"

#include <utility>

#include "table/interruption.h"
#include "table/orbit_row.h"

namespace zelk::table {

bool CatalogPass::before_read() {
    // Rows reach the output before the reader waits for more input.
    if (!output_.flush()) output_failed_ = true;
    return !output_failed_ && !end_requested();
}

void CatalogPass::field(std::string_view text) {
    if (header_read_) {
        decoder_.field(text);
    } else {
        header_names_.emplace_back(text);
    }
}

bool CatalogPass::record_end(std::uint64_t line) {
    if (!header_read_) return read_header_row(line);
    progress_.row_done();
    if (!decoder_.finish_row(problem_)) {
        diagnostics_.row_problem(file_, line, problem_);
        rows_skipped_ = true;
        stopped_strictly_ = options_.strict;
        return !options_.strict;
    }
    if (!write_rows(decoder_.orbit())) {
        output_failed_ = true;
        return false;
    }
    return !end_requested();
}

bool CatalogPass::read_header_row(std::uint64_t line) {
    if (!read_header(std::move(header_names_), !options_.planets.empty(), layout_, problem_)) {
        diagnostics_.row_problem(file_, line, problem_);
        header_refused_ = true;
        return false;
    }
    header_read_ = true;
    return true;
}

bool CatalogPass::write_rows(const CatalogOrbit& orbit) {
    if (options_.planets.empty()) {
        evaluate_orbit_row(orbit, layout_.has_name, orbit.planet, cells_);
        return output_.row(cells_);
    }
    for (const std::int32_t planet : options_.planets) {
        evaluate_orbit_row(orbit, layout_.has_name, planet, cells_);
        if (!output_.row(cells_)) return false;
    }
    return true;
}

}  // namespace zelk::table
