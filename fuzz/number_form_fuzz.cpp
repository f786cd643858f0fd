// Fuzz target: any eight bytes, taken as a double, must be written in the
// console number form exactly as libf2c's own list-directed output writes the
// same double, with the zero in front of the point restored (libf2c writes
// "  .5" where the console writes "  0.5").
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/libf2c.h"
#include "console/number_form.h"

extern "C" {
integer s_wsli(icilist* control);
integer e_wsli(void);
}

namespace {

// libf2c's list-directed record length: the internal record the double is
// written to, blank-filled after the number.
constexpr std::size_t LIBF2C_LINE = 80;

// libf2c's form of `value` by an internal list write, trailing blanks cut,
// the leading zero put back; returns its length.
std::size_t libf2c_form(double value, char* form) {
    char line[LIBF2C_LINE];
    icilist control{0, line, 0, nullptr, static_cast<ftnint>(sizeof line), 1};
    s_wsli(&control);
    ftnint type = zelk::f2c::TYPE_DOUBLE;
    ftnint count = 1;
    do_lio(&type, &count, reinterpret_cast<char*>(&value), sizeof value);
    e_wsli();
    std::size_t length = sizeof line;
    while (length > 0 && line[length - 1] == ' ') --length;
    // A blank, the sign position, then the magnitude: ".5" becomes "0.5".
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (i == 2 && line[i] == '.') form[out++] = '0';
        form[out++] = line[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs are the low bytes of a double whose other bytes are 0.
    std::uint8_t bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double value;
    std::memcpy(&value, bytes, sizeof value);

    char console[zelk::NUMBER_FORM_CAPACITY];
    const std::size_t console_length = zelk::format_number(value, console);
    char expected[LIBF2C_LINE + 1];
    const std::size_t expected_length = libf2c_form(value, expected);
    if (console_length != expected_length || std::memcmp(console, expected, console_length) != 0) {
        std::fprintf(stderr, "number form differs for %a: console \"%.*s\", libf2c \"%.*s\"\n", value,
                     static_cast<int>(console_length), console, static_cast<int>(expected_length), expected);
        std::abort();
    }
    return 0;
}
