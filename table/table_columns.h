// The columns of a zelk-table row, in output order, and the cell that holds
// one value of a row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace zelk::table {

enum Column : std::size_t {
    COL_NAME,
    COL_PLANET,
    COL_A,
    COL_E,
    COL_I,
    COL_OUTCOME,
    COL_MESSAGE,
    COL_TISSERAND,
    COL_U,
    COL_UX2,
    COL_COLLISION_RADIUS_RP,
    COL_HILL_RADIUS_RP,
    COL_GAMMA_MAX_DEG,
    COL_A_MIN_AU,
    COL_A_MAX_AU,
    COL_T_COL_MYR,
    COL_UX_WARNING,
    COL_EJECTION,
    COL_T_EJEC_MYR,
    COL_I_ECLIPTIC,
    COL_CASE,
    COL_THETA_DEG,
    COL_PHI_DEG,
    COLUMN_COUNT,
};

// Column names as written in the header row and as JSON keys.
inline constexpr std::array<std::string_view, COLUMN_COUNT> COLUMN_NAMES{
    "name",
    "planet",
    "a",
    "e",
    "i",
    "outcome",
    "message",
    "tisserand",
    "u",
    "ux2",
    "collision_radius_rp",
    "hill_radius_rp",
    "gamma_max_deg",
    "a_min_au",
    "a_max_au",
    "t_col_myr",
    "ux_warning",
    "ejection",
    "t_ejec_myr",
    "i_ecliptic",
    "case",
    "theta_deg",
    "phi_deg",
};

// One value: none (an empty cell, JSON null), a double, the planet number,
// a true/false flag, or a text that stays valid while the row is written.
using Cell = std::variant<std::monostate, double, std::int32_t, bool, std::string_view>;

using RowCells = std::array<Cell, COLUMN_COUNT>;

}  // namespace zelk::table
