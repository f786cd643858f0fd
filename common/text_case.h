// Comparing and trimming names as users type them.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelk {

// ASCII letters compare equal in either case ("Jupiter", "JUPITER").
constexpr bool equal_ignoring_case(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (lower(x[k]) != lower(y[k])) return false;
    }
    return true;
}

// `text` without the blanks and tabs at either end.
constexpr std::string_view trim_blanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace zelk
