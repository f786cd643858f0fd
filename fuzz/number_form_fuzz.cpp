// Fuzz target: any eight bytes, taken as a double, must be written in the
// console number form exactly as libf2c's own list-directed output writes the
// same double, with the zero in front of the point restored (libf2c writes
// "  .5" where the console writes "  0.5").
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/number_form.h"
#include "tests/support/libf2c_number_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs are the low bytes of a double whose other bytes are 0.
    std::uint8_t bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double value;
    std::memcpy(&value, bytes, sizeof value);

    char buffer[zelk::NUMBER_FORM_CAPACITY];
    const std::string console(buffer, zelk::format_number(value, buffer));
    const std::string expected =
        zelk::test_support::with_leading_zero(zelk::test_support::libf2c_number_form(value));
    if (console != expected) {
        std::fprintf(stderr, "number form differs for %a: console \"%s\", libf2c \"%s\"\n", value,
                     console.c_str(), expected.c_str());
        std::abort();
    }
    return 0;
}
