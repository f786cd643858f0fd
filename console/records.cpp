#include "console/records.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "console/libf2c.h"
#include "console/number_form.h"

namespace zelk {

static_assert(std::is_same_v<integer, std::int32_t>, "libf2c's integer must be 32 bits");

namespace {

// libf2c's list-directed output ends a record before an item that would
// bring it to this many characters (LINE in its lio.h).
constexpr std::size_t RECORD_LENGTH_LIMIT = 80;

// Room for the longest record of the dialogue (52 characters) several times
// over; a longer record is handed on in pieces.
constexpr std::size_t LINE_BUFFER_CAPACITY = 256;

// A list-directed control record: no error or end branch (libf2c ends the
// process instead), no format, no record number.
cilist list_control(ftnint unit) { return cilist{0, unit, 0, nullptr, 0}; }

// The characters of one write_record call, laid out by the rules of libf2c's
// list-directed output for texts and doubles and handed to standard output,
// the stream of libf2c's unit 6, in one fwrite. libf2c's own writer (s_wsle,
// do_lio, e_wsle) makes the same bytes but passes each character through a
// function pointer, about half the instructions of an evaluated orbit.
class RecordLayout {
public:
    RecordLayout() = default;
    RecordLayout(const RecordLayout&) = delete;
    RecordLayout& operator=(const RecordLayout&) = delete;

    // A text is copied as it stands. It ends a record that it would bring
    // to the length limit; a text that opens a record gets a blank in front.
    void add_text(const char* text, std::size_t length) {
        if (column_ != 0 && column_ + length >= RECORD_LENGTH_LIMIT) end_record();
        if (column_ == 0) append(" ", 1);
        append(text, length);
    }

    // A number in the console form brings its own blank; it too ends a
    // record that it would bring to the length limit.
    void add_number(double value) {
        char form[NUMBER_FORM_CAPACITY];
        const std::size_t length = format_number(value, form);
        if (column_ != 0 && column_ + length >= RECORD_LENGTH_LIMIT) end_record();
        append(form, length);
    }

    // Ends the last record and hands everything to standard output.
    void finish() {
        end_record();
        flush();
    }

private:
    void end_record() {
        append("\n", 1);
        column_ = 0;
    }

    void append(const char* text, std::size_t length) {
        column_ += length;
        if (used_ + length > buffer_.size()) {
            flush();
            if (length > buffer_.size()) {
                std::fwrite(text, 1, length, stdout);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, text, length);
        used_ += length;
    }

    void flush() {
        std::fwrite(buffer_.data(), 1, used_, stdout);
        used_ = 0;
    }

    std::array<char, LINE_BUFFER_CAPACITY> buffer_;
    std::size_t used_ = 0;    // characters in buffer_
    std::size_t column_ = 0;  // characters in the current record, before its newline
};

struct ItemWriter {
    RecordLayout& layout;
    void operator()(std::string_view text) const { layout.add_text(text.data(), text.size()); }
    void operator()(double number) const { layout.add_number(number); }
};

struct ItemReader {
    void operator()(std::int32_t* variable) const {
        ftnint type = f2c::TYPE_INTEGER;
        ftnint count = 1;
        do_lio(&type, &count, reinterpret_cast<char*>(variable), sizeof(integer));
    }
    void operator()(double* variable) const {
        ftnint type = f2c::TYPE_DOUBLE;
        ftnint count = 1;
        do_lio(&type, &count, reinterpret_cast<char*>(variable), sizeof(doublereal));
    }
};

}  // namespace

void write_record(std::initializer_list<RecordItem> items) {
    RecordLayout layout;
    for (const RecordItem& item : items) std::visit(ItemWriter{layout}, item);
    layout.finish();
}

void read_items(std::initializer_list<ReadTarget> targets) {
    cilist control = list_control(f2c::STANDARD_INPUT);
    s_rsle(&control);
    for (const ReadTarget& target : targets) std::visit(ItemReader{}, target);
    e_rsle();
}

}  // namespace zelk
