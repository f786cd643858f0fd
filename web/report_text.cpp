// libf2c's list-directed records: a record begins with a blank (the
// carriage control) when its first item is a text; a text follows the item
// before it directly; a record ends with a line end. A number is handed over
// as the console's form ("  1.33", a blank and a sign position), which at
// the start of a record brings its own blank instead. An item that would
// reach the line length (libf2c's LINE, 80) ends the record first. The
// calculator's records are all shorter than that.
#include "web/report_text.h"

#include <variant>

#include "console/number_form.h"
#include "console/records.h"
#include "console/report_blocks.h"

namespace zelk {

namespace {

constexpr std::size_t LINE_LENGTH = 80;

// The text being written, and where its current record begins.
std::string output;
std::size_t record_start = 0;

std::size_t record_position() { return output.size() - record_start; }

void end_record() {
    output += '\n';
    record_start = output.size();
}

void put_text(std::string_view text) {
    if (record_position() + text.size() >= LINE_LENGTH) end_record();
    if (record_position() == 0) output += ' ';
    output += text;
}

void put_number(double value) {
    char form[NUMBER_FORM_CAPACITY];
    const std::size_t length = format_number(value, form);
    if (record_position() == 0) {
        output.append(form + 1, length - 1);
        return;
    }
    if (record_position() + length >= LINE_LENGTH) {
        end_record();
        output.append(form + 1, length - 1);
        return;
    }
    output.append(form, length);
}

struct ItemWriter {
    void operator()(std::string_view text) const { put_text(text); }
    void operator()(double number) const { put_number(number); }
};

}  // namespace

void write_record(std::initializer_list<RecordItem> items) {
    for (const RecordItem& item : items) std::visit(ItemWriter{}, item);
    end_record();
}

namespace web {

std::string orbit_answer_text(std::int32_t planet, double a, double e, double inc_deg) {
    output.clear();
    record_start = 0;
    write_orbit_answer(planet, a, e, inc_deg);
    return std::move(output);
}

}  // namespace web

}  // namespace zelk
