// zelk-map's --data files read back: a header line, then one line per cell
// "x,y,value,outcome" (a_au and e, or xi_rp and zeta_rp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelk::map::test {

struct DataRow {
    double x = 0, y = 0;  // the cell's centre
    std::string value;    // as written; empty when the cell has none
    std::string outcome;
    std::string further;  // the rest of the line after the outcome, without its comma
};

struct DataFile {
    std::string header;
    std::vector<DataRow> rows;
};

DataFile read_data_file(const std::string& path);

// A CSV file read whole: its header's names and each line's fields (RFC
// 4180 quotes undone).
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // The index of the column `name` in the header; header.size() when none.
    std::size_t column(const std::string& name) const;
};

CsvTable read_csv_table(const std::string& path);

}  // namespace zelk::map::test
