// Digits come from std::to_chars with general format and precision 9, which
// is specified to produce exactly what printf "%.9g" produces. The web
// page's emscripten has no std::to_chars for doubles in its libc++; there
// they come from snprintf "%.9g" itself.
#include "console/number_form.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelk {

namespace {

constexpr int SIGNIFICANT_DIGITS = 9;

// The digits of `value` as printf "%.9g" writes them, from `first`, at most
// to `last`; returns their end.
char* nine_digits(char* first, char* last, double value) {
#if defined(__EMSCRIPTEN__)
    const int length = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", SIGNIFICANT_DIGITS, value);
    return first + length;
#else
    return std::to_chars(first, last, value, std::chars_format::general, SIGNIFICANT_DIGITS).ptr;
#endif
}

// Infinity and NaN in printf "%G"'s capitals: "INF", "NAN", and "-NAN" for
// a NaN with its sign bit set (the sign test in front lets every NaN pass).
void upper_case(char* first, char* last) {
    for (char* p = first; p != last; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

// Fortran insists on a decimal point: a mantissa without one gets it at its
// end, after plain digits ("3."), in front of the exponent ("1.E-05"), or
// after "-NAN", which libf2c treats like digits. The exponent letter is "E".
char* fortran_form(char* first, char* last) {
    char* mantissa_end = last;
    if (char* e = static_cast<char*>(std::memchr(first, 'e', static_cast<std::size_t>(last - first)))) {
        *e = 'E';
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
    char* const digits_end = nine_digits(p, out + NUMBER_FORM_CAPACITY - 1, value);
    if (!std::isfinite(value)) {
        upper_case(p, digits_end);
        // Texts that begin with a letter (INF, NAN) get no point.
        if (std::isalpha(static_cast<unsigned char>(*p))) return static_cast<std::size_t>(digits_end - out);
    }
    return static_cast<std::size_t>(fortran_form(p, digits_end) - out);
}

}  // namespace zelk
