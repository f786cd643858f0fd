#include "data_rows.h"

#include <fstream>
#include <sstream>

namespace zelk::map::test {

DataFile read_data_file(const std::string& path) {
    std::ifstream in(path);
    DataFile data;
    std::getline(in, data.header);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string x, y;
        DataRow row;
        std::getline(fields, x, ',');
        std::getline(fields, y, ',');
        std::getline(fields, row.value, ',');
        std::getline(fields, row.outcome, ',');
        std::getline(fields, row.further);
        row.x = std::stod(x);
        row.y = std::stod(y);
        data.rows.push_back(row);
    }
    return data;
}

namespace {

// The fields of a line, quotes undone (no field here spans lines).
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted) {
            if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                fields.back() += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

std::size_t CsvTable::column(const std::string& name) const {
    for (std::size_t k = 0; k < header.size(); ++k) {
        if (header[k] == name) return k;
    }
    return header.size();
}

CsvTable read_csv_table(const std::string& path) {
    std::ifstream in(path);
    CsvTable table;
    std::string line;
    if (std::getline(in, line)) table.header = csv_fields(line);
    while (std::getline(in, line)) table.rows.push_back(csv_fields(line));
    return table;
}

}  // namespace zelk::map::test
