#include "map/cell.h"

#include <cmath>

#include "model/constants.h"
#include "model/encounter.h"
#include "model/evaluation.h"
#include "model/reported_quantities.h"

namespace zelk::map {

namespace {

// log10 of a time in Myr; nothing when the time has no logarithm.
bool log10_myr(double time_myr, double& log_myr) {
    if (!(time_myr > 0.0) || !std::isfinite(time_myr)) return false;
    log_myr = std::log10(time_myr);
    return true;
}

}  // namespace

const char* outcome_name(CellOutcome outcome) {
    switch (outcome) {
        case CellOutcome::ok: return "ok";
        case CellOutcome::impossible: return "impossible";
        case CellOutcome::method_fails: return "method_fails";
        case CellOutcome::cannot_eject: return "cannot_eject";
        case CellOutcome::no_estimate: return "no_estimate";
    }
    return "?";
}

Cell evaluate_cell(std::int32_t planet, double a_au, double e, double inc_deg,
                   Quantity quantity, double pi) {
    Encounter en = make_encounter(planet, a_au, e, inc_deg);

    Cell cell;
    const Applicability applicability = evaluate_encounter(en, pi);
    cell.tisserand = en.tisserand;  // the geometry computes it before any test
    if (applicability == Applicability::impossible) {
        cell.outcome = CellOutcome::impossible;
        return cell;
    }
    if (applicability == Applicability::method_fails) {
        cell.outcome = CellOutcome::method_fails;
        return cell;
    }

    cell.outcome = CellOutcome::ok;
    switch (quantity) {
        case Quantity::t_col:
            if (!log10_myr(t_col_myr(en), cell.value)) cell.outcome = CellOutcome::no_estimate;
            break;
        case Quantity::t_ejec:
            switch (ejection_case(en)) {
                case EjectionCase::cannot: cell.outcome = CellOutcome::cannot_eject; break;
                case EjectionCase::marginal: cell.outcome = CellOutcome::no_estimate; break;
                case EjectionCase::possible:
                    if (!log10_myr(t_ejec_myr(en), cell.value)) cell.outcome = CellOutcome::no_estimate;
                    break;
            }
            break;
        case Quantity::tisserand: cell.value = en.tisserand; break;
        case Quantity::u: cell.value = en.u; break;
        case Quantity::gamma_max: cell.value = gamma_max_deg(en, pi); break;
    }
    return cell;
}

}  // namespace zelk::map
