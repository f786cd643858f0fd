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
        row.x = std::stod(x);
        row.y = std::stod(y);
        data.rows.push_back(row);
    }
    return data;
}

}  // namespace zelk::map::test
