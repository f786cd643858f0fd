// The planet a user names: a number 1 to 8 written as any decimal that
// equals it ("3", "+3", "3.0", "3e0") or a planet's name in any case
// ("jupiter", "JUPITER"), blanks around it ignored ("earth, mars" in a
// list). The same forms in every program.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelk {

// The planet number 1..8 that `text` names (all of it but blanks around),
// or nothing.
std::optional<std::int32_t> planet_from_text(std::string_view text);

// The planet number that `value` equals exactly (1..8), or nothing.
std::optional<std::int32_t> planet_from_number(double value);

// What planet_from_text takes, for messages: "a planet number 1 to 8 or a
// name (Mercury ... Neptune)".
inline constexpr std::string_view PLANET_FORMS = "a planet number 1 to 8 or a name (Mercury ... Neptune)";

}  // namespace zelk
