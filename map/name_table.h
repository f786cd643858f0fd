// Lookups in the tables of named things (quantities, outcomes): each table
// a constexpr array of rows with an enum field and an option name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk::map {

// The row of `table` whose `key` field is `value`; the first row when none
// is (not reached for a table with a row for every value).
template <typename Table, typename Row, typename Value>
const Row& row_of(const Table& table, Value Row::*key, Value value) {
    for (const Row& row : table) {
        if (row.*key == value) return row;
    }
    return table.front();
}

// The `key` of the row of `table` whose `name` field is `text`, or nothing.
template <typename Table, typename Row, typename Value>
std::optional<Value> value_named(const Table& table, Value Row::*key, std::string_view Row::*name,
                                 std::string_view text) {
    for (const Row& row : table) {
        if (row.*name == text) return row.*key;
    }
    return std::nullopt;
}

// The `name` fields of the rows of `table`, separated by ", ".
template <typename Table, typename Row>
std::string names_of(const Table& table, std::string_view Row::*name) {
    std::string names;
    for (const Row& row : table) {
        if (!names.empty()) names += ", ";
        names += row.*name;
    }
    return names;
}

}  // namespace zelk::map
