// One catalog read through: its header, then each row evaluated against
// its planets and written, or reported and skipped.
#pragma once

#include <string>
#include <vector>

#include "table/catalog_header.h"
#include "table/catalog_row.h"
#include "table/csv_records.h"
#include "table/diagnostics.h"
#include "table/progress_line.h"
#include "table/row_output.h"
#include "table/table_columns.h"
#include "table/table_options.h"

namespace zelk::table {

class CatalogPass final : public CsvRecordHandler {
public:
    // `file` names the catalog in messages.
    CatalogPass(std::string file, const TableOptions& options, RowOutput& output, Diagnostics& diagnostics,
                ProgressLine& progress)
        : file_(std::move(file)),
          options_(options),
          output_(output),
          diagnostics_(diagnostics),
          progress_(progress) {}

    bool before_read() override;
    void bytes_read(std::size_t bytes) override { progress_.bytes_read(bytes); }
    void field(std::string_view text) override;
    bool record_end(std::uint64_t line) override;

    bool header_read() const { return header_read_; }
    bool header_refused() const { return header_refused_; }  // reported, the catalog not read
    bool rows_skipped() const { return rows_skipped_; }
    bool stopped_strictly() const { return stopped_strictly_; }  // --strict met a bad row
    bool output_failed() const { return output_failed_; }

private:
    bool read_header_row(std::uint64_t line);
    bool write_rows(const CatalogOrbit& orbit);

    std::string file_;
    const TableOptions& options_;
    RowOutput& output_;
    Diagnostics& diagnostics_;
    ProgressLine& progress_;

    std::vector<std::string> header_names_;
    CatalogLayout layout_;
    RowDecoder decoder_{layout_};
    RowCells cells_;
    std::string problem_;

    bool header_read_ = false;
    bool header_refused_ = false;
    bool rows_skipped_ = false;
    bool stopped_strictly_ = false;
    bool output_failed_ = false;
};

}  // namespace zelk::table
