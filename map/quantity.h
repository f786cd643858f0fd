// The quantities a map can show, with the names and labels each goes by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk::map {

enum class Quantity {
    t_col,      // log10 of the mean time to collision, Myr
    t_ejec,     // log10 of the mean time to ejection, Myr
    tisserand,  // Tisserand parameter with respect to the planet
    u,          // encounter velocity, units of the planet's orbital speed
    gamma_max,  // largest deflection of the encounter velocity, degrees
};

struct QuantityInfo {
    Quantity quantity;
    std::string_view option_name;  // as given to --quantity
    std::string_view csv_column;   // column of the value in the --data file
    std::string_view bar_label;    // colour-bar label with unit, PLplot text escapes
    std::string_view title_text;   // what the map shows, for the title
};

// The row of `quantity` in the table of quantities.
const QuantityInfo& quantity_info(Quantity quantity);

// The quantity named `name` (an option name), or nothing.
std::optional<Quantity> quantity_named(std::string_view name);

// The option names, separated by ", " (for messages and help).
std::string quantity_names();

}  // namespace zelk::map
