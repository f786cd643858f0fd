#include "report/approach_columns.h"

#include <array>
#include <cmath>

#include "report/names.h"

namespace zelk::report {

namespace {

// The text of the check column for a line that could not be read.
constexpr std::string_view UNREADABLE = "unreadable";

bool has_hyperbola(const ApproachRow& row) {
    return row.readable &&
           (row.report.check == ApproachCheck::defined || row.report.check == ApproachCheck::along_planet_velocity);
}
bool has_bplane(const ApproachRow& row) { return row.readable && row.report.check == ApproachCheck::defined; }

template <bool (*present)(const ApproachRow&), double ApproachReport::*field>
Cell reported(const ApproachRow& row) {
    return present(row) ? Cell{row.report.*field} : Cell{};
}

Cell name(const ApproachRow& row) { return row.has_name ? Cell{row.name} : Cell{}; }
Cell planet(const ApproachRow& row) { return Cell{row.planet}; }
Cell jd_tdb(const ApproachRow& row) { return std::isnan(row.jd_tdb) ? Cell{} : Cell{row.jd_tdb}; }
Cell check(const ApproachRow& row) {
    return row.readable ? Cell{std::string_view(name_of(row.report.check))} : Cell{UNREADABLE};
}
Cell message(const ApproachRow& row) { return row.readable ? Cell{} : Cell{row.problem}; }
Cell t_closest_jd(const ApproachRow& row) {
    return has_hyperbola(row) ? Cell{row.jd_tdb + row.report.t_closest_d} : Cell{};
}

using R = ApproachReport;
constexpr auto N = CellType::number;
constexpr auto T = ApproachScope::table;
constexpr auto E = ApproachScope::every;

constexpr std::array<ApproachColumn, 25> COLUMNS{{
    {"name", "", CellType::text, T, name},
    {"planet", "", CellType::planet, T, planet},
    {"jd_tdb", "d", N, T, jd_tdb},
    {"check", "", CellType::text, E, check},
    {"message", "", CellType::text, T, message},
    {"v_inf_kms", "km/s", N, E, reported<has_hyperbola, &R::v_inf_kms>},
    {"u", "", N, E, reported<has_bplane, &R::u>},
    {"ux", "", N, E, reported<has_bplane, &R::ux>},
    {"uy", "", N, E, reported<has_bplane, &R::uy>},
    {"uz", "", N, E, reported<has_bplane, &R::uz>},
    {"theta_deg", "deg", N, E, reported<has_bplane, &R::theta_deg>},
    {"phi_deg", "deg", N, E, reported<has_bplane, &R::phi_deg>},
    {"xi_rp", "planetary radii", N, E, reported<has_bplane, &R::xi_rp>},
    {"zeta_rp", "planetary radii", N, E, reported<has_bplane, &R::zeta_rp>},
    {"b_rp", "planetary radii", N, E, reported<has_hyperbola, &R::b_rp>},
    {"xi_km", "km", N, E, reported<has_bplane, &R::xi_km>},
    {"zeta_km", "km", N, E, reported<has_bplane, &R::zeta_km>},
    {"b_km", "km", N, E, reported<has_hyperbola, &R::b_km>},
    {"q_rp", "planetary radii", N, E, reported<has_hyperbola, &R::q_rp>},
    {"e_hyperbola", "", N, E, reported<has_hyperbola, &R::e_hyperbola>},
    {"t_closest_d", "d", N, E, reported<has_hyperbola, &R::t_closest_d>},
    {"t_closest_jd", "d", N, T, t_closest_jd},
    {"planet_speed_kms", "km/s", N, E, reported<has_bplane, &R::planet_speed_kms>},
    {"planet_distance_au", "au", N, E, reported<has_bplane, &R::planet_distance_au>},
    {"planet_a_au", "au", N, E, reported<has_bplane, &R::planet_a_au>},
}};

}  // namespace

std::span<const ApproachColumn> approach_columns() { return COLUMNS; }

}  // namespace zelk::report
