#include "table/orbit_row.h"

#include <string_view>

#include "model/element_check.h"
#include "model/encounter.h"
#include "model/evaluation.h"
#include "model/messages.h"
#include "model/reported_quantities.h"

namespace zelk::table {

namespace {

// Written for a_max when the orbit can become unbound (the calculator's
// "INFINITE").
constexpr std::string_view UNBOUND_SEMIMAJOR_AXIS = "inf";

// The outcome column's word for what the model says of the orbit.
std::string_view outcome_name(Applicability outcome) {
    switch (outcome) {
        case Applicability::impossible: return "impossible";
        case Applicability::method_fails: return "method_fails";
        case Applicability::ok: break;
    }
    return "ok";
}

// Everything the geometry stage filled.
void put_geometry(const Encounter& en, RowCells& cells) {
    cells[COL_TISSERAND] = en.tisserand;
    if (!encounter_velocity_known(en)) return;
    cells[COL_U] = en.u;
    cells[COL_UX2] = en.ux2;
    cells[COL_COLLISION_RADIUS_RP] = collision_radius_rp(en);
    cells[COL_HILL_RADIUS_RP] = hill_radius_rp(en);
}

// The rest of the report of an ok orbit, computed as the calculator prints it.
void put_report(const Encounter& en, RowCells& cells) {
    cells[COL_GAMMA_MAX_DEG] = gamma_max_deg(en);
    cells[COL_A_MIN_AU] = en.a_min;
    if (a_max_unbound(en)) {
        cells[COL_A_MAX_AU] = UNBOUND_SEMIMAJOR_AXIS;
    } else {
        cells[COL_A_MAX_AU] = en.a_max;
    }
    cells[COL_T_COL_MYR] = t_col_myr(en);
    cells[COL_UX_WARNING] = ux_warning(en);
    switch (ejection_case(en)) {
        case EjectionCase::cannot:
            cells[COL_EJECTION] = std::string_view("cannot");
            break;
        case EjectionCase::possible:
            cells[COL_EJECTION] = std::string_view("possible");
            cells[COL_T_EJEC_MYR] = t_ejec_myr(en);
            break;
        case EjectionCase::marginal:
            break;
    }
}

}  // namespace

void evaluate_orbit_row(const CatalogOrbit& orbit, bool has_name, std::int32_t planet, RowCells& cells) {
    cells.fill(Cell{});
    if (has_name) cells[COL_NAME] = std::string_view(orbit.name);
    cells[COL_PLANET] = planet;
    cells[COL_A] = orbit.a_au;
    cells[COL_E] = orbit.e;
    cells[COL_I] = orbit.inc_deg;

    if (const ElementCheck check = check_elements(orbit.a_au, orbit.e, orbit.inc_deg); check != ElementCheck::accepted) {
        cells[COL_OUTCOME] = std::string_view("rejected");
        cells[COL_MESSAGE] = std::string_view(element_check_message(check));
        return;
    }

    Encounter en = make_encounter(planet, orbit.a_au, orbit.e, orbit.inc_deg);
    const Applicability outcome = evaluate_encounter(en);
    cells[COL_OUTCOME] = outcome_name(outcome);
    if (outcome != Applicability::ok) {
        cells[COL_MESSAGE] = std::string_view(applicability_message(outcome));
        put_geometry(en, cells);
        return;
    }
    put_geometry(en, cells);
    put_report(en, cells);
}

}  // namespace zelk::table
