#include "map/evaluation/csv_text.h"

#include "common/shortest_number.h"

namespace zelk::map {

void append_number(std::string& line, double value) {
    char digits[SHORTEST_NUMBER_ROOM];
    line.append(digits, write_shortest(value, digits));
}

void append_text(std::string& line, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += text;
        return;
    }
    line += '"';
    for (char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

void end_with_value_and_outcome(std::string& line, const std::optional<double>& value, std::string_view outcome) {
    line += ',';
    if (value) append_number(line, *value);
    line += ',';
    line += outcome;
    line += '\n';
}

bool write_out(std::string& text, std::FILE* file) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    text.clear();
    return written;
}

}  // namespace zelk::map
