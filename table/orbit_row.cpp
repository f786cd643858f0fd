#include "table/orbit_row.h"

#include <string_view>

#include "common/orbit_report.h"
#include "model/bplane_report.h"

namespace zelk::table {

namespace {

// Written for a_max when the orbit can become unbound (the calculator's
// "INFINITE").
constexpr std::string_view UNBOUND_SEMIMAJOR_AXIS = "inf";

constexpr std::string_view UNREADABLE = "unreadable";

// A number, or an empty cell for NaN (a value the catalog does not give).
Cell number_cell(double value) { return std::isnan(value) ? Cell{} : Cell{value}; }

void put_report(const OrbitReport& report, RowCells& cells) {
    cells[COL_OUTCOME] = std::string_view(report_outcome_name(report.outcome));
    if (report.message != nullptr) cells[COL_MESSAGE] = std::string_view(report.message);
    if (report.has_tisserand) cells[COL_TISSERAND] = report.tisserand;
    if (report.has_velocity) {
        cells[COL_U] = report.u;
        cells[COL_UX2] = report.ux2;
        cells[COL_COLLISION_RADIUS_RP] = report.collision_radius_rp;
        cells[COL_HILL_RADIUS_RP] = report.hill_radius_rp;
    }
    if (!report.has_report) return;
    cells[COL_GAMMA_MAX_DEG] = report.gamma_max_deg;
    cells[COL_A_MIN_AU] = report.a_min_au;
    if (report.a_max_unbound) {
        cells[COL_A_MAX_AU] = UNBOUND_SEMIMAJOR_AXIS;
    } else {
        cells[COL_A_MAX_AU] = report.a_max_au;
    }
    cells[COL_T_COL_MYR] = report.t_col_myr;
    cells[COL_UX_WARNING] = report.ux_warning;
    if (const char* ejection = ejection_name(report.ejection)) cells[COL_EJECTION] = std::string_view(ejection);
    if (report.ejection == EjectionCase::possible) cells[COL_T_EJEC_MYR] = report.t_ejec_myr;
}

// Where the orbit meets the planet and the direction of its encounter
// velocity there, when the argument of perihelion is known: from the
// geometry the report evaluated, when there is one.
void put_encounter_geometry(const RowOrbit& orbit, const OrbitReport& report, RowCells& cells) {
    if (std::isnan(orbit.peri_deg)) return;
    const std::optional<EncounterCase> encounter = encounter_case(orbit.planet, orbit.a_au, orbit.e, orbit.peri_deg);
    if (!encounter) return;
    cells[COL_CASE] = std::string_view(encounter_case_name(*encounter));
    if (!report.has_tisserand) return;  // elements refused: no geometry
    const VelocityReport velocity = report_velocity(encounter_velocity(report.encounter, *encounter));
    if (velocity.check != BPlaneCheck::defined) return;
    cells[COL_THETA_DEG] = velocity.theta_deg;
    cells[COL_PHI_DEG] = velocity.phi_deg;
}

}  // namespace

void evaluate_orbit_row(const RowOrbit& orbit, RowCells& cells) {
    cells.fill(Cell{});
    if (orbit.has_name) cells[COL_NAME] = orbit.name;
    cells[COL_PLANET] = orbit.planet;
    cells[COL_A] = number_cell(orbit.a_au);
    cells[COL_E] = number_cell(orbit.e);
    cells[COL_I] = number_cell(orbit.inc_deg);
    cells[COL_I_ECLIPTIC] = number_cell(orbit.inc_ecliptic_deg);
    const OrbitReport report = report_orbit(orbit.planet, orbit.a_au, orbit.e, orbit.inc_deg);
    put_report(report, cells);
    put_encounter_geometry(orbit, report, cells);
}

void unreadable_row(std::string_view name, bool has_name, std::int32_t planet, std::string_view problem,
                    RowCells& cells) {
    cells.fill(Cell{});
    if (has_name) cells[COL_NAME] = name;
    if (planet != 0) cells[COL_PLANET] = planet;
    cells[COL_OUTCOME] = UNREADABLE;
    cells[COL_MESSAGE] = problem;
}

}  // namespace zelk::table
