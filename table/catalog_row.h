// The data rows of a catalog, read field by field into orbits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/catalog_header.h"

namespace zelk::table {

// One catalog row as read.
struct CatalogOrbit {
    std::string name;         // empty when the catalog has no name column
    double a_au = 0;          // semimajor axis, au
    double e = 0;             // eccentricity
    double inc_deg = 0;       // inclination to the planet's orbital plane, degrees
    std::int32_t planet = 0;  // from the planet column; 0 when the run names the planets
};

// Takes the fields of one row after another in order and reads the values
// of the columns that the layout names. A row is read only when it has as
// many fields as the header and every value it needs can be read.
class RowDecoder {
public:
    explicit RowDecoder(const CatalogLayout& layout) : layout_(layout) {}

    // The next field of the current row.
    void field(std::string_view text);

    // Ends the current row. Returns true when the row was read into orbit();
    // otherwise false, with what is wrong in `problem` (the first problem
    // from the left, or a wrong number of fields).
    bool finish_row(std::string& problem);

    const CatalogOrbit& orbit() const { return orbit_; }

private:
    void read_number_field(std::string_view text, const char* column, double& value);

    const CatalogLayout& layout_;
    CatalogOrbit orbit_;
    std::size_t field_count_ = 0;
    std::string problem_;  // the row's first problem; empty while there is none
};

}  // namespace zelk::table
