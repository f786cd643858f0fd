// One cell of a map: the encounter model evaluated at the cell's centre.
#pragma once

#include <cstdint>

#include "map/quantity.h"

namespace zelk::map {

// What a cell shows. Every outcome but ok is drawn in a colour of its own
// outside the colour map.
enum class CellOutcome : std::uint8_t {
    ok,            // the quantity has a value: the cell is coloured by it
    impossible,    // close encounters are impossible (Tisserand >= 3, or the
                   // orbit never reaches the planet's distance)
    method_fails,  // Opik's theory fails: the radial encounter velocity is near 0
    cannot_eject,  // t_ejec only: one encounter cannot unbind the orbit
    no_estimate,   // a time that is not a positive number, so has no logarithm
                   // (for t_ejec also: ejection marginal, energy_max exactly 0)
};

inline constexpr int CELL_OUTCOME_COUNT = 5;

// The outcome's name in the --data file.
const char* outcome_name(CellOutcome outcome);

struct Cell {
    CellOutcome outcome = CellOutcome::impossible;
    double value = 0;      // the quantity, in its map unit; meaningful when ok
    double tisserand = 0;  // Tisserand parameter, defined for every cell
};

// Evaluates the encounter of a body (a in au, e, inc_deg in degrees) with
// `planet` (1..8) by the calculator's model and reads `quantity` from it:
// times as log10 of Myr, gamma_max in degrees. `pi` is compute_pi().
Cell evaluate_cell(std::int32_t planet, double a_au, double e, double inc_deg,
                   Quantity quantity, double pi);

}  // namespace zelk::map
