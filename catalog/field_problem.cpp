#include "catalog/field_problem.h"

#include "common/decimal_text.h"

namespace zelk::catalog {

std::string quote_field(std::string_view text) {
    const bool cut = text.size() > QUOTED_FIELD_BYTES;
    if (cut) text = text.substr(0, QUOTED_FIELD_BYTES);
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default: quoted += c;
        }
    }
    quoted += cut ? "...\"" : "\"";
    return quoted;
}

bool read_number_field(std::string_view column, std::string_view text, double& value, std::string& problem) {
    switch (read_decimal(text, value)) {
        case NumberProblem::none: return true;
        case NumberProblem::empty: problem = std::string(column) + " is empty"; break;
        case NumberProblem::not_a_number:
            problem = std::string(column) + " is not a number: " + quote_field(text);
            break;
        case NumberProblem::out_of_range:
            problem = std::string(column) + " is out of range: " + quote_field(text);
            break;
    }
    return false;
}

}  // namespace zelk::catalog
