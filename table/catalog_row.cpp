#include "table/catalog_row.h"

#include <utility>

#include "table/field_quote.h"
#include "common/decimal_text.h"
#include "table/planet_names.h"

namespace zelk::table {

void RowDecoder::field(std::string_view text) {
    const std::size_t index = field_count_++;
    if (index >= layout_.roles.size() || !problem_.empty()) return;
    switch (layout_.roles[index]) {
        case FieldRole::ignored:
            break;
        case FieldRole::name:
            orbit_.name.assign(text);
            break;
        case FieldRole::planet:
            orbit_.planet = planet_number(text, problem_);
            break;
        case FieldRole::a:
            read_number_field(text, "a", orbit_.a_au);
            break;
        case FieldRole::e:
            read_number_field(text, "e", orbit_.e);
            break;
        case FieldRole::inc:
            read_number_field(text, "i", orbit_.inc_deg);
            break;
    }
}

void RowDecoder::read_number_field(std::string_view text, const char* column, double& value) {
    switch (read_decimal(text, value)) {
        case NumberProblem::none:
            return;
        case NumberProblem::empty:
            problem_ = std::string(column) + " is empty";
            return;
        case NumberProblem::not_a_number:
            problem_ = std::string(column) + " is not a number: " + quote_field(text);
            return;
        case NumberProblem::out_of_range:
            problem_ = std::string(column) + " is out of range: " + quote_field(text);
            return;
    }
}

bool RowDecoder::finish_row(std::string& problem) {
    const std::size_t expected = layout_.roles.size();
    // A wrong number of fields shifts the columns: say that first.
    if (field_count_ < expected) {
        problem_ = "missing column \"" + layout_.columns[field_count_] + "\"";
    } else if (field_count_ > expected) {
        problem_ = std::to_string(field_count_) + " fields where the header has " + std::to_string(expected);
    }
    field_count_ = 0;
    if (problem_.empty()) return true;
    problem = std::move(problem_);
    problem_.clear();
    return false;
}

}  // namespace zelk::table
