// The encounter model over arrays of orbits: the row of report/orbit_row.h
// for every element of the broadcast inputs, its cells written into one
// array per report column. No Python here: it runs with the interpreter's
// lock released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "python/strided_loop.h"
#include "python/text_codes.h"
#include "report/report_columns.h"

namespace zelk::python {

// The inputs, with strides for the result's shape.
struct OrbitOperands {
    StridedOperand planet;  // std::int32_t, 1..8 (checked by the caller)
    StridedOperand a;       // double, au
    StridedOperand e;       // double
    StridedOperand inc;     // double, degrees: to the planet's plane, or to the ecliptic when has_node
    StridedOperand node;    // double, degrees, J2000 ecliptic; read only when has_node
    StridedOperand peri;    // double, degrees, argument of perihelion from the ascending
                            // node on the plane of inc; read only when has_peri
    bool has_node = false;
    bool has_peri = false;
};

// Bytes one orbit takes in the columns, at most (text columns: their code,
// and the reference text_column writes).
std::size_t bytes_per_orbit(std::span<const report::ReportColumn* const> columns);

// Where one column's values go: one contiguous array, one element per orbit
// of the result (C order), of the column's type: double (none is NaN),
// std::int32_t, bool (none is false), or for a text one code per orbit
// (TextCodes; none is nullptr, "").
struct ColumnTarget {
    const report::ReportColumn* column;
    void* data;
    TextCodes* texts;  // text columns only
};

// fill_orbit_columns: the row of every orbit.
//
// Given:
//   shape     the result's shape
//   operands  planet, a, e, i, and node and peri where given, strided for
//             `shape`
//   targets   the columns to fill
//   parts     how many threads share the work (1: this one alone)
// Returned (in the targets): for each orbit the cells of zelk-table's row
// for it.
//
// Notes:
//   With has_node, i is the inclination to the J2000 ecliptic and the orbit
//   is evaluated at mutual_inclination_deg(planet, i, node), the
//   inclination to the planet's plane; i_ecliptic keeps the i given. With
//   has_peri, the row has its encounter case and the direction of its
//   encounter velocity (peri turned to the planet's plane with has_node),
//   as zelk-table's rows of a catalog with the argument of perihelion.
//   With parts > 1 the orbits are split into that many stretches in C
//   order, each evaluated on a thread of its own (run_parts): every cell,
//   and every text's code, is what one thread gives.
void fill_orbit_columns(std::span<const std::ptrdiff_t> shape, const OrbitOperands& operands,
                        std::span<const ColumnTarget> targets, std::size_t parts = 1);

}  // namespace zelk::python
