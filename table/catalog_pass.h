// One catalog read through: its columns decide the plane of its
// inclinations, then each row is evaluated against its planets and
// written, or reported (and, when asked, written as unreadable) and
// skipped. Rows with the real geometry (the node and the argument of
// perihelion on the ecliptic: the MOID) are evaluated in batches over the
// run's threads, and written in order before each read that may wait, and
// before any row that cannot be read. A file of states
// (catalog/state_columns.h) is read the same way, each row an approach
// written with the approach columns.
#pragma once

#include <optional>
#include <string>

#include "catalog/catalog_reader.h"
#include "table/diagnostics.h"
#include "table/progress_line.h"
#include "table/row_batch.h"
#include "table/row_output.h"
#include "table/row_cells.h"
#include "table/table_options.h"

namespace zelk::table {

class CatalogPass final : public catalog::CatalogVisitor {
public:
    // `file` names the catalog in messages.
    CatalogPass(std::string file, const TableOptions& options, RowOutput& output, Diagnostics& diagnostics,
                ProgressLine& progress)
        : file_(std::move(file)), options_(options), output_(output), diagnostics_(diagnostics), progress_(progress) {}

    bool before_read() override;
    void bytes_read(std::uint64_t bytes) override { progress_.bytes_read(bytes); }
    bool columns(const catalog::CatalogColumns& columns, std::string& problem) override;
    bool row(const catalog::CatalogRecord& record) override;
    bool states(std::string& problem) override;
    void states_incomplete() override { output_.no_default_header(); }
    bool state_row(const catalog::StateRecord& record) override;

    // Writes the rows still waiting in a batch, unless the run was asked to
    // end (they are then left out: no row of theirs was formatted). Call
    // once the catalog has been read. (The readers end with a read, before
    // which the batch is written already; this keeps a reader that ends
    // otherwise from losing rows.)
    void finish();

    bool rows_skipped() const { return rows_skipped_; }
    bool stopped_strictly() const { return stopped_strictly_; }  // --strict met a bad row
    bool output_failed() const { return output_failed_; }
    std::uint64_t orbits_read() const { return orbits_read_; }  // rows read and evaluated
    // With --target: orbits read whose distances from the Sun overlap the target's.
    std::uint64_t orbits_reaching_target() const { return orbits_reaching_target_; }

private:
    bool write_rows(const catalog::CatalogRecord& record);
    bool reaches_target(const OrbitElements& elements) const;
    bool write_unreadable(const catalog::CatalogRecord& record, std::string_view problem);
    bool write_approach(const catalog::StateRecord& record);
    // Writes the batch's rows, if any. False when the output failed.
    bool write_batch();
    // The planets a row is evaluated against: the run's, or the row's own.
    template <typename Each>
    bool for_each_planet(const catalog::CatalogRecord& record, Each each);

    std::string file_;
    const TableOptions& options_;
    RowOutput& output_;
    Diagnostics& diagnostics_;
    ProgressLine& progress_;

    catalog::CatalogColumns columns_;
    bool from_ecliptic_ = false;  // inclinations are converted to each planet's plane
    RowCells cells_ = empty_cells(report::table_column_count(options_.collision));
    RowCells approach_cells_;
    std::optional<RowBatch> batch_;  // for rows with the real geometry, with more than one thread
    // --target: the second body the collision columns take.
    std::optional<report::BodyTarget> body_target_ =
        options_.target ? std::optional<report::BodyTarget>(report::BodyTarget{
                              *options_.target, report::regularisation_radius_au(options_.pair_radius_km)})
                        : std::nullopt;

    bool rows_skipped_ = false;
    bool stopped_strictly_ = false;
    bool output_failed_ = false;
    std::uint64_t orbits_read_ = 0;
    std::uint64_t orbits_reaching_target_ = 0;
};

}  // namespace zelk::table
