// The rows of a catalog collected as columns, for zelk.read_catalog: the
// catalog readers of zelk-table (catalog/catalog_reader.h) run to the end,
// each row's values kept in one growing column per value. No Python here:
// it runs with the interpreter's lock released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog_reader.h"
#include "python/chunked_column.h"

namespace zelk::python {

// A row the reader could not read.
struct UnreadRow {
    std::uint64_t line;   // where it begins, 1-based
    std::string problem;  // what is wrong, the reader's words
};

// The rows read, in the catalog's order. Values the catalog does not give
// are NaN.
struct CatalogRows {
    ChunkedColumn<double> a_au;      // the catalog's a, or from q / (1 - e), or from the mean motion
    ChunkedColumn<double> e;
    ChunkedColumn<double> inc_deg;   // to the ecliptic where the catalog gives a node
    ChunkedColumn<double> node_deg;
    ChunkedColumn<double> peri_deg;  // argument of perihelion
    ChunkedColumn<std::int64_t> line;      // where each row begins, 1-based
    TextChunks names;                      // the rows' names, UTF-8 as read
    ChunkedColumn<TextPlace> name_places;  // where each row's name is kept
    std::vector<UnreadRow> unread;         // the first MAX_UNREAD_ROWS_KEPT rows not read
    std::uint64_t unread_count = 0;        // every row not read
};

// Rows not read whose problem is kept; past them only their number grows,
// so that a file of another format forced on the reader (every row
// unreadable) takes no more memory than its rows would.
inline constexpr std::size_t MAX_UNREAD_ROWS_KEPT = 100;

// CatalogRowCollector: the visitor that fills CatalogRows.
//
// Given:
//   rows          where the rows go
//   strict        stop at the first row not read (it is kept in rows.unread)
//   keep_reading  asked before each read of the input; false ends the
//                 reading (an interrupt from the user, say)
class CatalogRowCollector : public catalog::CatalogVisitor {
public:
    CatalogRowCollector(CatalogRows& rows, bool strict, std::function<bool()> keep_reading)
        : rows_(rows), strict_(strict), keep_reading_(std::move(keep_reading)) {}

    bool before_read() override;
    bool row(const catalog::CatalogRecord& record) override;

    // The reading was ended by keep_reading.
    bool ended_early() const { return ended_early_; }

private:
    CatalogRows& rows_;
    bool strict_;
    std::function<bool()> keep_reading_;
    bool ended_early_ = false;
};

}  // namespace zelk::python
