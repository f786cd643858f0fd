#include "map/grid.h"

#include <cmath>

#include "map/row_threads.h"
#include "model/element_check.h"
#include "model/encounter.h"
#include "model/evaluation.h"
#include "model/reported_quantities.h"

namespace zelk::map {

double Axis::centre(int index) const {
    const double fraction = (index + 0.5) / cells;
    if (logarithmic) return lo * std::pow(hi / lo, fraction);
    return lo + (hi - lo) * fraction;
}

double Axis::drawn(double value) const { return logarithmic ? std::log10(value) : value; }

namespace {

// log10 of a time in Myr; false when the time has no logarithm.
bool log10_myr(double time_myr, double& log_myr) {
    if (!(time_myr > 0.0) || !std::isfinite(time_myr)) return false;
    log_myr = std::log10(time_myr);
    return true;
}

// The outcome and value of a cell whose orbit the model evaluated as ok.
void read_quantity(const Encounter& en, Quantity quantity, Cell& cell) {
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
        case Quantity::tisserand: cell.value = en.tisserand; break;  // not reached: evaluate_cell
        case Quantity::u: cell.value = en.u; break;
        case Quantity::gamma_max: cell.value = gamma_max_deg(en); break;
    }
}

}  // namespace

Cell evaluate_cell(std::int32_t planet, double a_au, double e, double inc_deg, Quantity quantity) {
    Cell cell;
    Encounter en = make_encounter(planet, a_au, e, inc_deg);
    if (check_elements(a_au, e, inc_deg) != ElementCheck::accepted) {
        // The contour still needs T, which the geometry computes before any test.
        evaluate_geometry(en);
        cell.tisserand = en.tisserand;
        cell.outcome = CellOutcome::rejected;
        return cell;
    }
    if (quantity == Quantity::tisserand) {
        // T belongs to every orbit, crossing the planet's or not: the map
        // shows it wherever the elements are accepted, the T = 3 contour
        // included, and the applicability of Opik's theory does not matter.
        evaluate_geometry(en);
        cell.tisserand = en.tisserand;
        cell.value = en.tisserand;
        cell.outcome = CellOutcome::ok;
        return cell;
    }
    const Applicability applicability = evaluate_encounter(en);
    cell.tisserand = en.tisserand;
    switch (applicability) {
        case Applicability::impossible: cell.outcome = CellOutcome::impossible; break;
        case Applicability::method_fails: cell.outcome = CellOutcome::method_fails; break;
        case Applicability::ok: read_quantity(en, quantity, cell); break;
    }
    return cell;
}

Grid evaluate_grid(const GridLayout& layout, int threads) {
    Grid grid;
    grid.layout = layout;
    const auto row_length = static_cast<std::size_t>(layout.a_axis.cells);
    grid.cells.resize(row_length * static_cast<std::size_t>(layout.e_axis.cells));
    for_each_row(layout.e_axis.cells, threads, [&grid, &layout, row_length](int j) {
        const double e = layout.e_axis.centre(j);
        Cell* row = grid.cells.data() + static_cast<std::size_t>(j) * row_length;
        for (int i = 0; i < layout.a_axis.cells; ++i) {
            row[i] = evaluate_cell(layout.planet, layout.a_axis.centre(i), e, layout.inc_deg, layout.quantity);
        }
    });
    return grid;
}

}  // namespace zelk::map
