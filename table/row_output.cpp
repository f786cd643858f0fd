#include "table/row_output.h"

#include "table/delimited_output.h"
#include "table/jsonl_output.h"

namespace zelk::table {

namespace {

constexpr char COMMA = ',';
constexpr char TAB = '\t';

}  // namespace

bool RowOutput::header() {
    switch (format_) {
        case OutputFormat::csv:
            return write_delimited_header(COMMA, sink_);
        case OutputFormat::tsv:
            return write_delimited_header(TAB, sink_);
        case OutputFormat::jsonl:
            return true;  // every object names its keys
    }
    return true;
}

bool RowOutput::row(const RowCells& cells) {
    switch (format_) {
        case OutputFormat::csv:
            return write_delimited_row(cells, COMMA, sink_);
        case OutputFormat::tsv:
            return write_delimited_row(cells, TAB, sink_);
        case OutputFormat::jsonl:
            return write_jsonl_row(cells, json_line_, sink_);
    }
    return true;
}

}  // namespace zelk::table
