// zelk-map's --data files read back: a header line, then one line per cell
// "x,y,value,outcome" (a_au and e, or xi_rp and zeta_rp).
#pragma once

#include <string>
#include <vector>

namespace zelk::map::test {

struct DataRow {
    double x = 0, y = 0;  // the cell's centre
    std::string value;    // as written; empty when the cell has none
    std::string outcome;
};

struct DataFile {
    std::string header;
    std::vector<DataRow> rows;
};

DataFile read_data_file(const std::string& path);

}  // namespace zelk::map::test
