#include "console/records.h"

#include <type_traits>

#include "console/libf2c.h"
#include "console/number_form.h"

namespace zelk {

static_assert(std::is_same_v<integer, std::int32_t>, "libf2c's integer must be 32 bits");

namespace {

// A list-directed control record: no error or end branch (libf2c ends the
// process instead), no format, no record number.
cilist list_control(ftnint unit) { return cilist{0, unit, 0, nullptr, 0}; }

void put_text(const char* text, std::size_t length) {
    ftnint type = f2c::TYPE_TEXT;
    ftnint count = 1;
    do_lio(&type, &count, const_cast<char*>(text), static_cast<ftnlen>(length));
}

// libf2c writes a number with its own blank in front and drops the leading
// zero below one (".5"). The console form keeps it, so the number is handed
// over as text, placed by libf2c's record rules exactly as its own number
// writer places one: a number that would reach the record's length limit
// ends the record first, and a number that opens a record brings its own
// blank instead of the one libf2c puts before a text.
void put_number(double value) {
    char form[NUMBER_FORM_CAPACITY];
    const std::size_t length = format_number(value, form);
    if (f__recpos == 0) {
        put_text(form + 1, length - 1);
        return;
    }
    if (f__recpos + static_cast<ftnint>(length) >= L_len) {
        (*f__donewrec)();
        put_text(form + 1, length - 1);
        return;
    }
    put_text(form, length);
}

struct ItemWriter {
    void operator()(std::string_view text) const { put_text(text.data(), text.size()); }
    void operator()(double number) const { put_number(number); }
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
    cilist control = list_control(f2c::STANDARD_OUTPUT);
    s_wsle(&control);
    for (const RecordItem& item : items) std::visit(ItemWriter{}, item);
    e_wsle();
}

void read_items(std::initializer_list<ReadTarget> targets) {
    cilist control = list_control(f2c::STANDARD_INPUT);
    s_rsle(&control);
    for (const ReadTarget& target : targets) std::visit(ItemReader{}, target);
    e_rsle();
}

}  // namespace zelk
