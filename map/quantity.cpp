#include "map/quantity.h"

#include <array>

namespace zelk::map {

namespace {

// PLplot text: #d and #u lower and raise, #gg is gamma.
constexpr std::array<QuantityInfo, 5> quantity_table{{
    {Quantity::t_col, "t_col", "log10_t_col_myr", "log#d10#u(t#dcol#u / Myr)",
     "mean time to collision"},
    {Quantity::t_ejec, "t_ejec", "log10_t_ejec_myr", "log#d10#u(t#dejec#u / Myr)",
     "mean time to ejection"},
    {Quantity::tisserand, "tisserand", "tisserand", "Tisserand parameter T",
     "Tisserand parameter"},
    {Quantity::u, "u", "u", "encounter velocity U (planet's orbital speed)",
     "encounter velocity"},
    {Quantity::gamma_max, "gamma_max", "gamma_max_deg", "largest deflection #gg#dmax#u (degrees)",
     "largest deflection"},
}};

}  // namespace

const QuantityInfo& quantity_info(Quantity quantity) {
    for (const QuantityInfo& row : quantity_table) {
        if (row.quantity == quantity) return row;
    }
    return quantity_table.front();  // not reached: every quantity has a row
}

std::optional<Quantity> quantity_named(std::string_view name) {
    for (const QuantityInfo& row : quantity_table) {
        if (row.option_name == name) return row.quantity;
    }
    return std::nullopt;
}

std::string quantity_names() {
    std::string names;
    for (const QuantityInfo& row : quantity_table) {
        if (!names.empty()) names += ", ";
        names += row.option_name;
    }
    return names;
}

}  // namespace zelk::map
