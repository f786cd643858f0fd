#include "table/field_quote.h"

#include "table/table_constants.h"

namespace zelk::table {

std::string quote_field(std::string_view text) {
    const bool cut = text.size() > QUOTED_FIELD_BYTES;
    if (cut) text = text.substr(0, QUOTED_FIELD_BYTES);
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    quoted += cut ? "...\"" : "\"";
    return quoted;
}

}  // namespace zelk::table
