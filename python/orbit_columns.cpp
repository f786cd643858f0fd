#include "python/orbit_columns.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/orbit_report.h"
#include "model/reference_planes.h"
#include "python/result_memory.h"

namespace zelk::python {

namespace {

constexpr double UNBOUND_SEMIMAJOR_AXIS = std::numeric_limits<double>::infinity();

// A non-finite node turns a finite inclination into a non-finite one, which
// report_orbit calls i's fault; the row says it is the node's.
bool node_at_fault(double a, double e, double inc_ecl_deg, double inc_deg) {
    return std::isfinite(a) && std::isfinite(e) && std::isfinite(inc_ecl_deg) && !std::isfinite(inc_deg);
}

void put_report(const OrbitReport& report, const OrbitColumns& columns, std::size_t k) {
    columns.outcome[k] = columns.outcome_texts->code(report_outcome_name(report.outcome));
    columns.message[k] = columns.message_texts->code(report.message);
    columns.tisserand[k] = report.has_tisserand ? report.tisserand : NOT_A_NUMBER;
    columns.u[k] = report.has_velocity ? report.u : NOT_A_NUMBER;
    columns.ux2[k] = report.has_velocity ? report.ux2 : NOT_A_NUMBER;
    columns.collision_radius_rp[k] = report.has_velocity ? report.collision_radius_rp : NOT_A_NUMBER;
    columns.hill_radius_rp[k] = report.has_velocity ? report.hill_radius_rp : NOT_A_NUMBER;
    if (!report.has_report) {
        columns.gamma_max_deg[k] = NOT_A_NUMBER;
        columns.a_min_au[k] = NOT_A_NUMBER;
        columns.a_max_au[k] = NOT_A_NUMBER;
        columns.t_col_myr[k] = NOT_A_NUMBER;
        columns.ux_warning[k] = false;
        columns.ejection[k] = columns.ejection_texts->code(nullptr);
        columns.t_ejec_myr[k] = NOT_A_NUMBER;
        return;
    }
    columns.gamma_max_deg[k] = report.gamma_max_deg;
    columns.a_min_au[k] = report.a_min_au;
    columns.a_max_au[k] = report.a_max_unbound ? UNBOUND_SEMIMAJOR_AXIS : report.a_max_au;
    columns.t_col_myr[k] = report.t_col_myr;
    columns.ux_warning[k] = report.ux_warning;
    columns.ejection[k] = columns.ejection_texts->code(ejection_name(report.ejection));
    columns.t_ejec_myr[k] = report.ejection == EjectionCase::possible ? report.t_ejec_myr : NOT_A_NUMBER;
}

}  // namespace

void fill_orbit_columns(std::span<const std::ptrdiff_t> shape, const OrbitOperands& operands,
                        const OrbitColumns& columns) {
    const std::array<StridedOperand, 5> inputs{operands.planet, operands.a, operands.e, operands.inc,
                                               operands.has_node ? operands.node : operands.inc};
    for_each_element(shape, inputs, [&](std::size_t k, const std::array<const char*, 5>& elements) {
        const auto planet = element<std::int32_t>(elements[0]);
        const auto a = element<double>(elements[1]);
        const auto e = element<double>(elements[2]);
        const auto inc_given = element<double>(elements[3]);
        double inc_deg = inc_given;
        if (operands.has_node) inc_deg = mutual_inclination_deg(planet, inc_given, element<double>(elements[4]));

        columns.planet[k] = planet;
        columns.a[k] = a;
        columns.e[k] = e;
        columns.i[k] = inc_deg;
        columns.i_ecliptic[k] = operands.has_node ? inc_given : NOT_A_NUMBER;
        OrbitReport report = report_orbit(planet, a, e, inc_deg);
        if (operands.has_node && node_at_fault(a, e, inc_given, inc_deg)) report.message = NODE_NOT_FINITE_MESSAGE;
        put_report(report, columns, k);
    });
}

}  // namespace zelk::python
