// libf2c's own list-directed form of a double: the reference that the
// console's number form is checked against by the tests, the fuzz target and
// the benchmarks.
#pragma once

#include <cstddef>
#include <string>

#include "console/libf2c.h"

extern "C" {
integer s_wsli(icilist* control);  // internal list write: start
integer e_wsli(void);              // internal list write: end
void f_init(void);                 // connects the console units
}

namespace zelk::test_support {

// libf2c's list-directed record length.
inline constexpr std::size_t LIBF2C_LINE = 80;

// Writes `value` with libf2c's internal list write into `line` (LIBF2C_LINE
// characters, blank-filled after the number).
inline void libf2c_list_write(double value, char* line) {
    icilist control{0, line, 0, nullptr, static_cast<ftnint>(LIBF2C_LINE), 1};
    s_wsli(&control);
    ftnint type = f2c::TYPE_DOUBLE;
    ftnint count = 1;
    do_lio(&type, &count, reinterpret_cast<char*>(&value), sizeof value);
    e_wsli();
}

// libf2c's form of `value`: a blank, the sign position, the magnitude.
inline std::string libf2c_number_form(double value) {
    char line[LIBF2C_LINE];
    libf2c_list_write(value, line);
    const std::string form(line, sizeof line);
    return form.substr(0, form.find_last_not_of(' ') + 1);
}

// libf2c drops the zero in front of a point ("  .5"); the console keeps it.
inline std::string with_leading_zero(const std::string& form) {
    if (form.size() > 2 && form[2] == '.') return form.substr(0, 2) + "0" + form.substr(2);
    return form;
}

}  // namespace zelk::test_support
