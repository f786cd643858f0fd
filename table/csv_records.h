// Streaming records (rows) of an RFC 4180 CSV input through libcsv: fields
// may be quoted, and a quoted field may hold commas, doubled quotes and line
// breaks. Lines that begin with "#" outside a quoted field are comments;
// blank lines are skipped; blanks and tabs around an unquoted field are
// dropped. Records are delivered field by field, with the number of the
// line on which each record begins (lines counted by line feeds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelk::table {

// What the reader tells its user.
class CsvRecordHandler {
public:
    virtual ~CsvRecordHandler() = default;

    // Called before each read from the input (which may wait for input);
    // returning false ends the reading.
    virtual bool before_read() = 0;

    // `bytes` more bytes have been read.
    virtual void bytes_read(std::size_t bytes) = 0;

    // The next field of the current record; `text` is valid during the call.
    virtual void field(std::string_view text) = 0;

    // The current record ended; it began on line `line`. Returning false
    // ends the reading.
    virtual bool record_end(std::uint64_t line) = 0;
};

enum class CsvEnd {
    end_of_input,    // the input was read to its end
    stopped,         // the handler ended the reading
    read_failed,     // the system reported an error (errno in CsvResult)
    field_too_long,  // a field grew past MAX_FIELD_BYTES (a quote left open)
};

struct CsvResult {
    CsvEnd end = CsvEnd::end_of_input;
    int error = 0;           // errno for read_failed
    std::uint64_t line = 0;  // for field_too_long: the line where its record begins
};

// Reads the input open on `fd` to its end, or until the handler or an error
// stops it. A read interrupted by a signal is retried after before_read.
CsvResult read_csv_records(int fd, CsvRecordHandler& handler);

}  // namespace zelk::table
