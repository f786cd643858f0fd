#include "table/catalog_header.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace zelk::table {

namespace {


struct KnownColumn {
    std::string_view name;
    FieldRole role;
};

// In the order a missing column is reported.
constexpr std::array<KnownColumn, 5> KNOWN_COLUMNS{{
    {"a", FieldRole::a},
    {"e", FieldRole::e},
    {"i", FieldRole::inc},
    {"planet", FieldRole::planet},
    {"name", FieldRole::name},
}};

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

FieldRole role_of(std::string_view name) {
    const std::string lower = lower_case(name);
    for (const KnownColumn& column : KNOWN_COLUMNS) {
        if (lower == column.name) return column.role;
    }
    return FieldRole::ignored;
}

}  // namespace

bool read_header(std::vector<std::string> names, bool planets_given, CatalogLayout& layout, std::string& problem) {
    layout = CatalogLayout{};
    for (const std::string& name : names) {
        FieldRole role = role_of(name);
        if (role == FieldRole::planet && planets_given) role = FieldRole::ignored;
        if (role != FieldRole::ignored) {
            for (std::size_t k = 0; k < layout.roles.size(); ++k) {
                if (layout.roles[k] == role) {
                    problem = "the header names column \"" + lower_case(name) + "\" twice";
                    return false;
                }
            }
        }
        layout.roles.push_back(role);
    }
    for (const KnownColumn& column : KNOWN_COLUMNS) {
        bool found = false;
        for (const FieldRole role : layout.roles) found = found || role == column.role;
        if (column.role == FieldRole::name) {
            layout.has_name = found;
        } else if (!found && !(column.role == FieldRole::planet && planets_given)) {
            problem = "the header has no column \"" + std::string(column.name) + "\"";
            if (column.role == FieldRole::planet) problem += "; name the planets with --planet";
            return false;
        }
    }
    layout.columns = std::move(names);
    return true;
}

}  // namespace zelk::table
