// The console number form (console/number_form.h) for the page. libc++ of
// emscripten has no std::to_chars for doubles, so the digits come from
// snprintf "%.9G", which std::to_chars's general format with precision 9 is
// specified to reproduce; both are correctly rounded. The rest (sign
// position, forced decimal point, zero) is the console's, rule for rule.
#include "console/number_form.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelk {

namespace {

// Fortran insists on a decimal point: a mantissa without one gets it at its
// end, after plain digits ("3."), in front of the exponent ("1.E-05"), or
// after "-NAN".
char* fortran_form(char* first, char* last) {
    char* mantissa_end = last;
    if (char* e = static_cast<char*>(std::memchr(first, 'E', static_cast<std::size_t>(last - first)))) {
        mantissa_end = e;
    }
    if (std::memchr(first, '.', static_cast<std::size_t>(mantissa_end - first)) != nullptr) return last;
    std::memmove(mantissa_end + 1, mantissa_end, static_cast<std::size_t>(last - mantissa_end));
    *mantissa_end = '.';
    return last + 1;
}

}  // namespace

std::size_t format_number(double value, char* out) {
    char* p = out;
    *p++ = ' ';
    if (value < 0) {
        *p++ = '-';
        value = -value;
    } else {
        *p++ = ' ';
    }
    if (value == 0) {  // either sign
        *p++ = '0';
        *p++ = '.';
        return static_cast<std::size_t>(p - out);
    }
    // Leave one byte for the decimal point that may be inserted.
    const int length = std::snprintf(p, NUMBER_FORM_CAPACITY - 3, "%.9G", value);
    char* last = p + length;
    // "INF" and "NAN" get no point; "-NAN" (a NaN with its sign bit, which
    // the sign test above lets pass) gets one, as libf2c treats it like digits.
    if (!std::isfinite(value) && std::isalpha(static_cast<unsigned char>(*p))) {
        return static_cast<std::size_t>(last - out);
    }
    return static_cast<std::size_t>(fortran_form(p, last) - out);
}

}  // namespace zelk
