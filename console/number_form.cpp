// Digits come from std::to_chars with general format and precision 9, which
// is specified to produce exactly what printf "%.9G" produces (in lower case).
#include "console/number_form.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace zelk {

namespace {

constexpr int SIGNIFICANT_DIGITS = 9;

// Upper-cases the exponent letter and the texts for infinity and NaN.
void to_upper(char* first, char* last) {
    for (char* p = first; p != last; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

// Fortran insists on a decimal point: add one at the end of plain digits, or
// in front of the exponent when the mantissa has none. Texts that begin with
// a letter (INF, NAN) are left alone.
char* force_decimal_point(char* first, char* last) {
    if (std::isalpha(static_cast<unsigned char>(*first))) return last;
    if (std::memchr(first, '.', static_cast<std::size_t>(last - first)) != nullptr) return last;
    char* exponent = static_cast<char*>(std::memchr(first, 'E', static_cast<std::size_t>(last - first)));
    if (exponent == nullptr) {
        *last = '.';
        return last + 1;
    }
    std::memmove(exponent + 1, exponent, static_cast<std::size_t>(last - exponent));
    *exponent = '.';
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
    const auto result = std::to_chars(p, out + NUMBER_FORM_CAPACITY - 1, value, std::chars_format::general,
                                      SIGNIFICANT_DIGITS);
    to_upper(p, result.ptr);
    char* end = force_decimal_point(p, result.ptr);
    return static_cast<std::size_t>(end - out);
}

}  // namespace zelk
