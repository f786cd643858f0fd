#include "table/csv_records.h"

#include <csv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "table/table_constants.h"

namespace zelk::table {

namespace {

constexpr char COMMENT_MARK = '#';

// libcsv grows a field's buffer through this; refusing past MAX_FIELD_BYTES
// keeps memory bounded when a quote is left open.
void* capped_realloc(void* buffer, std::size_t bytes) {
    if (bytes > MAX_FIELD_BYTES) return nullptr;
    return std::realloc(buffer, bytes);
}

struct ParseContext {
    CsvRecordHandler& handler;
    std::uint64_t record_line = 1;
    bool stopped = false;
};

void on_field(void* text, std::size_t length, void* data) {
    auto* context = static_cast<ParseContext*>(data);
    if (context->stopped) return;
    context->handler.field(std::string_view(static_cast<const char*>(text), length));
}

void on_record_end(int /*terminator*/, void* data) {
    auto* context = static_cast<ParseContext*>(data);
    if (context->stopped) return;
    if (!context->handler.record_end(context->record_line)) context->stopped = true;
}

// One libcsv parser for one input.
class Parser {
public:
    Parser() {
        csv_init(&parser_, 0);
        csv_set_realloc_func(&parser_, capped_realloc);
        // The state csv_init leaves is that of "no record begun", the only
        // state in which a line can be a comment or begin a record.
        between_records_ = parser_.pstate;
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool between_records() const { return parser_.pstate == between_records_; }

    // False when libcsv could not take the whole text (its field buffer).
    bool parse(const char* text, std::size_t length, ParseContext& context) {
        return csv_parse(&parser_, text, length, on_field, on_record_end, &context) == length;
    }

    // Ends the last record when the input does not end with a line break.
    void finish(ParseContext& context) { csv_fini(&parser_, on_field, on_record_end, &context); }

private:
    csv_parser parser_{};
    int between_records_ = 0;
};

// Spreadsheets often start a UTF-8 file with a byte order mark; it belongs
// to no field, nor to a comment mark after it.
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool starts_with_byte_order_mark(const char* position, const char* end) {
    return std::string_view(position, static_cast<std::size_t>(end - position)).starts_with(UTF8_BYTE_ORDER_MARK);
}

}  // namespace

CsvResult read_csv_records(int fd, CsvRecordHandler& handler) {
    Parser parser;
    ParseContext context{handler};
    std::vector<char> chunk(READ_CHUNK_BYTES);
    std::uint64_t line = 1;
    bool at_line_start = true;
    bool in_comment = false;

    for (;;) {
        if (!handler.before_read()) return {CsvEnd::stopped};
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return {CsvEnd::read_failed, errno};
        }
        if (count == 0) break;
        handler.bytes_read(static_cast<std::size_t>(count));

        // Line by line, so that each line's start is seen by the parser's state.
        const char* position = chunk.data();
        const char* const end = position + count;
        if (line == 1 && at_line_start && starts_with_byte_order_mark(position, end)) {
            position += UTF8_BYTE_ORDER_MARK.size();
        }
        while (position < end) {
            if (at_line_start) {
                at_line_start = false;
                if (parser.between_records()) {
                    context.record_line = line;
                    in_comment = *position == COMMENT_MARK;
                }
            }
            const auto* line_feed = static_cast<const char*>(std::memchr(position, '\n', end - position));
            const char* segment_end = line_feed != nullptr ? line_feed + 1 : end;
            if (!in_comment) {
                if (!parser.parse(position, segment_end - position, context)) {
                    return {CsvEnd::field_too_long, 0, context.record_line};
                }
                if (context.stopped) return {CsvEnd::stopped};
            }
            if (line_feed != nullptr) {
                ++line;
                at_line_start = true;
                in_comment = false;
            }
            position = segment_end;
        }
    }
    parser.finish(context);
    return {context.stopped ? CsvEnd::stopped : CsvEnd::end_of_input};
}

}  // namespace zelk::table
