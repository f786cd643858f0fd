// The encounter model over arrays of orbits: report_orbit for every element
// of the broadcast inputs, its values written into one array per column of
// a zelk-table row. No Python here: it runs with the interpreter's lock
// released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "python/strided_loop.h"
#include "python/text_codes.h"

namespace zelk::python {

// The inputs, with strides for the result's shape.
struct OrbitOperands {
    StridedOperand planet;  // std::int32_t, 1..8 (checked by the caller)
    StridedOperand a;       // double, au
    StridedOperand e;       // double
    StridedOperand inc;     // double, degrees: to the planet's plane, or to the ecliptic when has_node
    StridedOperand node;    // double, degrees, J2000 ecliptic; read only when has_node
    bool has_node = false;
};

// Where the values go: one contiguous array per column, one element per
// orbit of the result (C order).
struct OrbitColumns {
    std::int32_t* planet;
    double* a;
    double* e;
    double* i;           // inclination to the planet's plane, degrees
    double* i_ecliptic;  // the inclination given, when has_node; NaN otherwise
    double* tisserand;
    double* u;
    double* ux2;
    double* collision_radius_rp;
    double* hill_radius_rp;
    double* gamma_max_deg;
    double* a_min_au;
    double* a_max_au;  // +infinity when one encounter can unbind the orbit
    double* t_col_myr;
    bool* ux_warning;  // false where the report has no collision time
    double* t_ejec_myr;
    // The texts, one code per orbit (TextCodes): report_outcome_name; the
    // calculator's message, nullptr for ok; "cannot", "possible", nullptr
    // where there is none.
    std::uint8_t* outcome;
    std::uint8_t* message;
    std::uint8_t* ejection;
    TextCodes* outcome_texts;
    TextCodes* message_texts;
    TextCodes* ejection_texts;
};

// The message of an orbit whose node is not a finite number (the plane
// inclination then is not one either; the Earth's plane, the ecliptic
// itself, needs no node).
inline constexpr const char* NODE_NOT_FINITE_MESSAGE = "node is not a finite number";

// fill_orbit_columns: the report of every orbit.
//
// Given:
//   shape     the result's shape
//   operands  planet, a, e, i and (has_node) node, strided for `shape`
// Returned (in `columns`): for each orbit the values of zelk-table's row
// for it, NaN where the row's cell is empty.
//
// Notes:
//   With has_node, i is the inclination to the J2000 ecliptic and the orbit
//   is evaluated at mutual_inclination_deg(planet, i, node), the
//   inclination to the planet's plane; i_ecliptic keeps the i given.
void fill_orbit_columns(std::span<const std::ptrdiff_t> shape, const OrbitOperands& operands,
                        const OrbitColumns& columns);

}  // namespace zelk::python
