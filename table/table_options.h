// What a zelk-table run is asked to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::table {

enum class OutputFormat { csv, tsv, jsonl };

enum class ProgressChoice {
    automatic,   // on a terminal, once the run has lasted PROGRESS_DELAY_SECONDS
    from_start,  // on a terminal, from the start
    never,
};

struct TableOptions {
    std::vector<std::int32_t> planets;  // empty: each row's planet column
    OutputFormat format = OutputFormat::csv;
    std::string output_path;  // empty: standard output
    bool strict = false;      // stop at the first row that cannot be read
    bool header = true;       // write the header row (CSV, TSV)
    ProgressChoice progress = ProgressChoice::automatic;
    std::vector<std::string> inputs;  // "-" is standard input
};

}  // namespace zelk::table
