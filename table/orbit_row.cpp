#include "table/orbit_row.h"

#include <string_view>

#include "model/constants.h"
#include "model/encounter.h"
#include "model/evaluation.h"
#include "table/element_checks.h"

namespace zelk::table {

namespace {

// The calculator's messages for the two outcomes that stop the evaluation.
constexpr std::string_view IMPOSSIBLE_MESSAGE = "CLOSE ENCOUNTERS IMPOSSIBLE";
constexpr std::string_view METHOD_FAILS_MESSAGE = "THE METHOD FAILS BECAUSE Ux IS NEAR 0";

// The geometry stage stops at a Tisserand parameter of 3 or more: the
// encounter velocity, U^2 = 3 - T, would not be real.
constexpr double TISSERAND_LIMIT = 3.0;

constexpr double DEGREES_PER_HALF_TURN = 180.0;

// Written for a_max when the orbit can become unbound (the calculator's
// "INFINITE").
constexpr std::string_view UNBOUND_SEMIMAJOR_AXIS = "inf";

// Everything the geometry stage filled.
void put_geometry(const Encounter& en, RowCells& cells) {
    cells[COL_TISSERAND] = en.tisserand;
    if (!(en.tisserand < TISSERAND_LIMIT)) return;
    cells[COL_U] = en.u;
    cells[COL_UX2] = en.ux2;
    cells[COL_COLLISION_RADIUS_RP] = en.sigma_col / en.r_planet;
    cells[COL_HILL_RADIUS_RP] = en.r_hill / en.r_planet;
}

// The rest of the report of an ok orbit, computed as the calculator prints it.
void put_report(const Encounter& en, double pi, RowCells& cells) {
    cells[COL_GAMMA_MAX_DEG] = en.gamma_max * DEGREES_PER_HALF_TURN / pi;  // multiply first
    cells[COL_A_MIN_AU] = en.a_min;
    // A negative a_max (minus infinity when energy_max is 0) is unbound.
    if (en.a_max < 0.0) {
        cells[COL_A_MAX_AU] = UNBOUND_SEMIMAJOR_AXIS;
    } else {
        cells[COL_A_MAX_AU] = en.a_max;
    }
    cells[COL_T_COL_MYR] = en.t_col / YEARS_PER_MYR;
    cells[COL_UX_WARNING] = en.ux2 < UX2_IMPRECISE && en.ux2 > 0.0;
    switch (ejection_case(en)) {
        case EjectionCase::cannot:
            cells[COL_EJECTION] = std::string_view("cannot");
            break;
        case EjectionCase::possible:
            cells[COL_EJECTION] = std::string_view("possible");
            cells[COL_T_EJEC_MYR] = en.t_ejec / YEARS_PER_MYR;
            break;
        case EjectionCase::marginal:
            break;
    }
}

}  // namespace

void evaluate_orbit_row(const CatalogOrbit& orbit, bool has_name, std::int32_t planet, double pi, RowCells& cells) {
    cells.fill(Cell{});
    if (has_name) cells[COL_NAME] = std::string_view(orbit.name);
    cells[COL_PLANET] = planet;
    cells[COL_A] = orbit.a_au;
    cells[COL_E] = orbit.e;
    cells[COL_I] = orbit.inc_deg;

    if (const char* message = element_check_message(orbit.a_au, orbit.e, orbit.inc_deg)) {
        cells[COL_OUTCOME] = std::string_view("rejected");
        cells[COL_MESSAGE] = std::string_view(message);
        return;
    }

    Encounter en;
    en.planet = planet;
    en.a = orbit.a_au;
    en.e = orbit.e;
    en.inc_deg = orbit.inc_deg;
    switch (evaluate_encounter(en, pi)) {
        case Applicability::impossible:
            cells[COL_OUTCOME] = std::string_view("impossible");
            cells[COL_MESSAGE] = IMPOSSIBLE_MESSAGE;
            put_geometry(en, cells);
            return;
        case Applicability::method_fails:
            cells[COL_OUTCOME] = std::string_view("method_fails");
            cells[COL_MESSAGE] = METHOD_FAILS_MESSAGE;
            put_geometry(en, cells);
            return;
        case Applicability::ok:
            break;
    }
    cells[COL_OUTCOME] = std::string_view("ok");
    put_geometry(en, cells);
    put_report(en, pi, cells);
}

}  // namespace zelk::table
