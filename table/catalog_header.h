// The header row of a catalog: which field of each row holds which value.
// Columns are matched by name in any order and any case; others are ignored.
#pragma once

#include <string>
#include <vector>

namespace zelk::table {

// What a catalog field holds.
enum class FieldRole : unsigned char {
    ignored,  // a column zelk-table does not use
    name,     // the body's name
    planet,   // planet number or name
    a,        // semimajor axis, au
    e,        // eccentricity
    inc,      // inclination to the planet's orbital plane, degrees
};

struct CatalogLayout {
    std::vector<FieldRole> roles;      // one per header field, in order
    std::vector<std::string> columns;  // the header's own names, for messages
    bool has_name = false;             // a name column exists
};

// Builds the layout from the header's field names. The planet column is
// needed unless the run names the planets (`planets_given`), and is then
// ignored. Returns false and sets `problem` when a needed column is missing
// or a column zelk-table reads is named twice.
bool read_header(std::vector<std::string> names, bool planets_given, CatalogLayout& layout, std::string& problem);

}  // namespace zelk::table
